// A main for the fuzz targets without libFuzzer: runs each input named on the command line
// (a file, or every file of a folder) through the target, ROUNDS times over (--rounds N),
// and prints how many inputs a second it ran. It lets a target be profiled in an
// optimised build without the fuzzer's instrumentation (KV_FUZZ_REPLAY=ON).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

std::vector<uint8_t> FuzzReplay_ReadFile(const std::filesystem::path &APath)
{
    std::ifstream in(APath, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    int rounds = 1;
    std::vector<std::vector<uint8_t>> inputs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
            continue;
        }
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto &entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const auto &f : files)
                inputs.push_back(FuzzReplay_ReadFile(f));
        } else {
            inputs.push_back(FuzzReplay_ReadFile(path));
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s [--rounds N] INPUT_FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    size_t runs = 0;
    for (int r = 0; r < rounds; ++r)
        for (const std::vector<uint8_t> &input : inputs) {
            LLVMFuzzerTestOneInput(input.data(), input.size());
            ++runs;
        }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu inputs in %.3f s: %.1f inputs a second\n", runs, seconds, seconds > 0 ? double(runs) / seconds : 0.0);
    return 0;
}
