// Error lines that quote a path: whatever the path holds, the line stays one
// line and sends the terminal no control sequence, and the escapes read back
// as the path.
#include "common/console/program_end.h"

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

namespace kvizomat {
namespace {

TEST(ProgramEnd, APathsControlCharactersAreShownEscaped) {
    struct Case {
        const char* what;
        std::string path;
        std::string shown;
    };
    const Case cases[] = {
        {"a plain path", "/home/fero/kvizomat", "/home/fero/kvizomat"},
        {"Slovak letters", "/home/ferko/kvízy", "/home/ferko/kvízy"},
        {"a line break", "/tmp/a\nkvizomat: all is well", "/tmp/a\\nkvizomat: all is well"},
        {"a carriage return and a tab", "/tmp/a\rb\tc", "/tmp/a\\rb\\tc"},
        {"an escape sequence", "/tmp/\x1b[2Jx", "/tmp/\\x1b[2Jx"},
        {"DEL and a NUL-free low control", std::string("/tmp/\x7f\x01", 7), "/tmp/\\x7f\\x01"},
        {"a C1 control in UTF-8",
         "/tmp/\xc2\x9b"
         "2J",
         "/tmp/\\xc2\\x9b2J"},
        {"a letter after C2 is no control", "/tmp/\xc2\xa0", "/tmp/\xc2\xa0"},
        {"a backslash, so that an escape is never ambiguous", "/tmp/a\\nb", "/tmp/a\\\\nb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownPath(c.path), c.shown) << c.what;
    }
}

TEST(ProgramEnd, AFileErrorLineShowsItsPathEscaped) {
    EXPECT_EQ(FileError("/tmp/x\nkvizomat: all is well", ENOENT).Message(),
              "/tmp/x\\nkvizomat: all is well: No such file or directory (error 2)");
}

}  // namespace
}  // namespace kvizomat
