// signquiz-driver: the real app on the headless backend, driven by commands
// read from standard input, one per line.
#include <iostream>
#include <string>
#include <vector>

#include "content/content_error.hpp"
#include "content/content_library.hpp"
#include "layouts/app_registries.hpp"
#include "platform/headless/script_driver.hpp"
#include "platform/host.hpp"

int main(int argc, char** argv) {
    std::string problem;
    auto options = platform::parseHostOptions(std::vector<std::string>(argv + 1, argv + argc), problem);
    if (!options) {
        std::cerr << "signquiz-driver: " << problem << "\n"
                  << "usage: signquiz-driver [--screen NAME] [--data-dir DIR] [--seed N] [--language CODE] [--assets DIR]\n";
        return 2;
    }
    try {
        content::ContentLibrary::embedded();
    } catch (const content::ContentError& e) {
        std::cerr << "signquiz-driver: " << e.what() << "\n";
        return 1;
    }
    const layouts::AppRegistries& app = layouts::appRegistries();
    platform::ManualClock clock;
    platform::SilentAudio audio;
    platform::Host host(*options, clock, audio, app.layouts, app.components);
    std::string first = options->screen.empty() ? layouts::kFirstScreen : options->screen;
    if (!host.engine().open(first)) {
        std::cout << "{\"error\":\"no screen named \\\"" << first << "\\\"\"}" << std::endl;
    }
    platform::ScriptDriver driver(host, clock);
    driver.runAll(std::cin, std::cout);
    return 0;
}
