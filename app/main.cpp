#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"zandrove"};
    app.require_subcommand(1);
    auto* play = app.add_subcommand("play", "Run a headless play session");
    (void)play;
    CLI11_PARSE(app, argc, argv);
    return 0;
}
