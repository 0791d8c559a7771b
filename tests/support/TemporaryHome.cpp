/*
 * Makes a fresh directory with mkdtemp, removes every XDG_ variable from the environment, points
 * HOME at the directory and returns its path.
 */
#include "tests/support/TemporaryHome.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport
{
std::string useTemporaryHome()
{
    std::string pattern = "/tmp/zirno-test-home-XXXXXX";
    std::vector<char> buffer (pattern.begin(), pattern.end());
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy.
    buffer.push_back ('\0');

    if (mkdtemp (buffer.data()) == nullptr)
        throw std::runtime_error ("cannot create a temporary HOME");

    // The names are gathered first and unset afterwards, because unsetenv changes environ while
    // the loop walks it.
    std::vector<std::string> xdgNames;

    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string variable (*entry);

        if (variable.rfind ("XDG_", 0) == 0)
            xdgNames.push_back (variable.substr (0, variable.find ('=')));
    }

    for (const auto& name : xdgNames)
        unsetenv (name.c_str());

    setenv ("HOME", buffer.data(), 1);
    return buffer.data();
}
} // namespace testsupport
