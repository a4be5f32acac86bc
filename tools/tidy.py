#!/usr/bin/env python3
"""Runs clang-tidy (the checks of .clang-tidy) on every source file of src/.

Usage: tools/tidy.py BUILD_DIR [JOBS]

It uses the compile commands of a configured build and checks JOBS files at a time. A file whose
preprocessed text, flags and checks match an earlier clean run is not checked again: clean
results are remembered in SKYROPE_TIDY_CACHE (default ~/.cache/skyrope-tidy), shared by every
checkout of the tree, the way ccache shares objects. Findings are printed and fail the run.
"""
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys
from pathlib import Path


def tracked_sources(root):
    listed = subprocess.run(
        ["git", "ls-files", "--cached", "--others", "--exclude-standard", "--", "src/*.cpp"],
        cwd=root, check=True, capture_output=True, text=True).stdout
    return [root / line for line in listed.splitlines()]


def preprocessed(entry):
    """The file as the compiler sees it, without line markers, or None if it does not preprocess."""
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    kept = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-c", "-MD", "-MMD"):
            continue
        kept.append(arg)
    done = subprocess.run(kept + ["-E", "-P", "-o", "-"], cwd=entry["directory"],
                          capture_output=True)
    return done.stdout if done.returncode == 0 else None


def check(path, entry, build, config_key, cache):
    text = preprocessed(entry)
    key = None
    if text is not None:
        key = hashlib.sha1(config_key + text).hexdigest()
        if (cache / key).exists():
            return path, True, ""
    done = subprocess.run(
        ["clang-tidy", "-p", str(build), "--quiet", "--extra-arg=-Wno-unknown-warning-option",
         str(path)], capture_output=True, text=True)
    if done.returncode == 0 and key is not None:
        (cache / key).touch()
    return path, done.returncode == 0, done.stdout or done.stderr


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    root = Path(__file__).resolve().parent.parent
    build = Path(sys.argv[1]).resolve()
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    cache = Path(os.environ.get("SKYROPE_TIDY_CACHE")
                 or Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache")
                 / "skyrope-tidy")
    cache.mkdir(parents=True, exist_ok=True)
    version = subprocess.run(["clang-tidy", "--version"], check=True, capture_output=True).stdout
    config_key = version + (root / ".clang-tidy").read_bytes()

    commands = {str(Path(e["directory"], e["file"]).resolve()): e
                for e in json.loads((build / "compile_commands.json").read_text())}
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = []
        for path in tracked_sources(root):
            entry = commands.get(str(path.resolve()))
            if entry is None:
                print(f"tidy: {path.relative_to(root)} is not built by {build}", flush=True)
                failed.append(path)
                continue
            futures.append(pool.submit(check, path, entry, build, config_key, cache))
        for future in concurrent.futures.as_completed(futures):
            path, clean, findings = future.result()
            if not clean:
                failed.append(path)
                print(findings, end="", flush=True)
    if failed:
        print(f"clang-tidy: findings in {len(failed)} file(s)")
        return 1
    print(f"clang-tidy is clean ({len(futures)} files)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
