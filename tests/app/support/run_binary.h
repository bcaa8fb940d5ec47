#pragma once
// Runs the game binary as a player or a program would, with a script on its standard input.
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::testing {

struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs the game with the arguments, the input on its standard input, from the folder cwd (the
// current one when empty); scratch holds the input and the captured output.
Outcome RunBinary(const std::filesystem::path& scratch, const std::vector<std::string>& args,
                  const std::string& input = "", const std::filesystem::path& cwd = {});

std::string Slurp(const std::filesystem::path& file);

}  // namespace velmora::testing
