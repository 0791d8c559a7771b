#pragma once

// Deterministic damage for the bounded fuzz runs of the readers of outside data.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>

namespace fuzzing
{
// Pieces that damaged and hostile XML is made of. The empty fragment stands for a single NUL
// byte (a C string cannot hold one).
inline const char* const fragments[] = {
    "<", ">", "/>", "</", "<P>", "</P>", "<UI>", "<PARAM id=\"mix\" value=\"nan\"/>",
    "<P id=\"mix\" v=\"nan\"/>", "<P id=\"bypass\" v=\"1\"/>", "<PARAM id=\"bypass\" value=\"7\"/>",
    "<!--", "-->", "<![CDATA[", "]]>", "<?", "?>", "<!DOCTYPE a [<!ENTITY e \"&e;&e;\">]>", "&e;", "&amp;",
    "&#0;", "&#x110000;", "&#xd800;", "\"", "'", "=", " value=\"1e999\"", " v=\"-inf\"", " id=\"\"",
    "<?x?>", "\xf0", "\xf4", "\xc3", "\xe2\x82", "\xff\xfe", "\xef\xbb\xbf", "",
    "<a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a>",
};

// Damages bytes the ways real damage and hostile editing look like, from a fixed seed.
class Mutator
{
public:
    explicit Mutator (std::uint32_t seed) : rng (seed) {}

    std::size_t below (std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t> (0, n - 1) (rng); }

    void mutate (std::string& data)
    {
        const auto steps = 1 + below (4);

        for (std::size_t i = 0; i < steps; ++i)
        {
            switch (below (7))
            {
                case 0: // flip a few bits
                    if (! data.empty())
                        data[below (data.size())] ^= static_cast<char> (1u << below (8));
                    break;
                case 1: // set a byte
                    if (! data.empty())
                        data[below (data.size())] = static_cast<char> (below (256));
                    break;
                case 2: // cut
                    data.resize (below (data.size() + 1));
                    break;
                case 3: // insert a fragment
                {
                    const auto& fragment = fragments[below (std::size (fragments))];
                    data.insert (below (data.size() + 1), fragment[0] == 0 ? std::string (1, '\0') : std::string (fragment));
                    break;
                }
                case 4: // delete a range
                {
                    const auto at = below (data.size() + 1);
                    data.erase (at, below (64));
                    break;
                }
                case 5: // duplicate a range
                {
                    const auto at = below (data.size() + 1);
                    data.insert (below (data.size() + 1), data.substr (at, below (128)));
                    break;
                }
                default: // random bytes
                {
                    std::string noise (below (16), '\0');
                    for (auto& c : noise)
                        c = static_cast<char> (below (256));
                    data.insert (below (data.size() + 1), noise);
                    break;
                }
            }
        }
    }

    std::mt19937 rng;
};
} // namespace fuzzing
