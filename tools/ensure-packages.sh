# Installs the Debian packages the game needs, only those that are missing.
# Sourced by play.sh and test.sh.
skyrope_packages=(
    cmake g++ make pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfribidi-dev
    libbox2d-dev nlohmann-json3-dev libssl-dev libcurl4-openssl-dev
    # FFmpeg's headers for the video player, which opens the libraries themselves at run time
    libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
    fonts-dejavu-core fonts-wqy-microhei xvfb xauth
    libgtest-dev libgmock-dev libbenchmark-dev clang-format clang-tidy python3
    libharfbuzz-bin vorbis-tools librsvg2-bin dpkg-dev
)

ensure_packages() {
    local missing=()
    local package
    for package in "${skyrope_packages[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    echo "Installing missing packages: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}
