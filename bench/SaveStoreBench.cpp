// The cost of saving the store against two floors of writing the same bytes: write, fsync and
// rename; and the same plus the folder fsync that makes the rename durable, which a save also
// does. The target is a save within 1.2 times the second floor. The store is a full game's worth:
// 200 keys and a 100-entry list.
//
// The disk's time swings with whatever else writes to it, so BM_SaveAgainstFloors runs a save and
// both floors in turn in every iteration and reports the ratios: x_floor (no folder fsync) and
// x_floor_folder (with it). The separate benchmarks below give each on its own.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/MorDataManager.h"
#include "framework/MorSaveFile.h"
#include "platform/core/Application.h"

namespace {

using Morva::MorDataManager;

// A data folder of its own on the disk the temporary folder lives on, filled once.
class SaveStore {
public:
    SaveStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skyrope-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string("skyrope-bench");
        stage::Application::SetPersistentDataPath(folder);
        MorDataManager::Unload();
        for (int i = 0; i < 50; ++i) {
            const std::string n = std::to_string(i);
            MorDataManager::SetInt("number_of_item_" + n, i * 7);
            MorDataManager::SetBool("flag_" + n, i % 3 == 0);
            MorDataManager::SetLong("counter_" + n, 1'000'000'007LL * i);
            MorDataManager::SetString("text_" + n, "skin_id_" + n);
        }
        auto stars = MorDataManager::GetIntList("0");
        for (int i = 0; i < 100; ++i) {
            stars->push_back(i % 4);
        }
        MorDataManager::Save();
    }
    ~SaveStore() {
        MorDataManager::Unload();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    std::string folder;
};

SaveStore& Store() {
    static SaveStore store;
    return store;
}

void BM_Save(benchmark::State& state) {
    Store();
    for (auto _ : state) {
        benchmark::DoNotOptimize(MorDataManager::Save());
    }
}
BENCHMARK(BM_Save)->UseRealTime()->MinTime(2.0);

// The durable write every save needs whatever its format, of the same bytes; false on failure.
bool WriteFloor(const std::string& bytes, const std::string& path, bool syncFolder) {
    const std::string temporary = path + ".floor";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
        return false;
    }
    if (syncFolder) {
        const int dir = ::open(Store().folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void WriteFsyncRename(benchmark::State& state, bool syncFolder) {
    const std::string bytes = Morva::MorSaveFile::Write(MorDataManager::Cache());
    const std::string path = MorDataManager::FilePath();
    for (auto _ : state) {
        if (!WriteFloor(bytes, path, syncFolder)) {
            state.SkipWithError("the floor write failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_WriteFsyncRename(benchmark::State& state) {
    Store();
    WriteFsyncRename(state, false);
}
BENCHMARK(BM_WriteFsyncRename)->UseRealTime()->MinTime(2.0);

// The same plus the folder flush that makes the rename itself durable, as a save does.
void BM_WriteFsyncRenameSyncFolder(benchmark::State& state) {
    Store();
    WriteFsyncRename(state, true);
}
BENCHMARK(BM_WriteFsyncRenameSyncFolder)->UseRealTime()->MinTime(2.0);

void BM_SaveAgainstFloors(benchmark::State& state) {
    Store();
    const std::string bytes = Morva::MorSaveFile::Write(MorDataManager::Cache());
    const std::string path = MorDataManager::FilePath();
    using Clock = std::chrono::steady_clock;
    Clock::duration save{};
    Clock::duration floor{};
    Clock::duration floorFolder{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool saved = MorDataManager::Save();
        const auto t1 = Clock::now();
        const bool floorWritten = WriteFloor(bytes, path, false);
        const auto t2 = Clock::now();
        const bool floorFolderWritten = WriteFloor(bytes, path, true);
        const auto t3 = Clock::now();
        if (!saved || !floorWritten || !floorFolderWritten) {
            state.SkipWithError("a write failed");
            break;
        }
        save += t1 - t0;
        floor += t2 - t1;
        floorFolder += t3 - t2;
    }
    const auto micros = [&](Clock::duration d) {
        return benchmark::Counter(std::chrono::duration<double, std::micro>(d).count(),
                                  benchmark::Counter::kAvgIterations);
    };
    state.counters["save_us"] = micros(save);
    state.counters["floor_us"] = micros(floor);
    state.counters["floor_folder_us"] = micros(floorFolder);
    state.counters["x_floor"] = static_cast<double>(save.count()) / floor.count();
    state.counters["x_floor_folder"] = static_cast<double>(save.count()) / floorFolder.count();
}
BENCHMARK(BM_SaveAgainstFloors)->UseRealTime()->MinTime(3.0);

void BM_Serialise(benchmark::State& state) {
    const Morva::MorCache& cache = (Store(), MorDataManager::Cache());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Morva::MorSaveFile::Write(cache));
    }
}
BENCHMARK(BM_Serialise);

}  // namespace
