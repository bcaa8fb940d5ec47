/*
 * Runs the game through the shell with its standard streams tied to files in the scratch folder,
 * then reads the captured output back. Each call overwrites the files of the one before.
 */
#include "support/run_binary.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace velmora::testing {

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Outcome RunBinary(const std::filesystem::path& scratch, const std::vector<std::string>& args,
                  const std::string& input, const std::filesystem::path& cwd) {
    // The temporary stream closes at the end of this statement, so the input is written out before
    // the command starts.
    std::ofstream(scratch / "in.txt") << input;
    std::string command = cwd.empty() ? "" : "cd '" + cwd.string() + "' && ";
    command += std::string("'") + VELMORA_BINARY + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " <'" + (scratch / "in.txt").string() + "' >'" + (scratch / "out.txt").string() +
               "' 2>'" + (scratch / "err.txt").string() + "'";
    Outcome o;
    int raw = std::system(command.c_str());
    // The raw value describes the shell's end; if that was no normal exit, the status is -1.
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = Slurp(scratch / "out.txt");
    o.err = Slurp(scratch / "err.txt");
    return o;
}

}  // namespace velmora::testing
