// Stands in for the SMS sender in tests: records its arguments (bytes as
// received, one per line), its working folder and the SMSData it finds there,
// beside its own file. While a file "hold" lies beside it, it keeps running.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

int main(int argc, char **argv)
{
    const fs::path self = fs::read_symlink("/proc/self/exe").parent_path();
    {
        std::ofstream args(self / "recorded-args.tmp", std::ios::binary);
        for (int i = 1; i < argc; ++i)
            args << argv[i] << '\n';
    }
    {
        std::ofstream cwd(self / "recorded-cwd", std::ios::binary);
        cwd << fs::current_path().string();
    }
    std::error_code ec;
    fs::copy_file("SMSData", self / "recorded-SMSData", fs::copy_options::overwrite_existing, ec);
    // Written last, so a test that sees it sees the rest.
    fs::rename(self / "recorded-args.tmp", self / "recorded-args", ec);
    for (int i = 0; i < 400 && fs::exists(self / "hold"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return 0;
}
