// The question-file search: the current folder, then the search path in
// order, and the gapless count of numbered files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/data/question_file_search.h"
#include "common/question_file_fixture.h"

namespace kvizomat {
namespace {

namespace fs = std::filesystem;

using QuestionFileSearch = testing::QuestionFileFolder;

TEST(SearchFolders, SplitsAtColonsWithEmptyEntriesForTheCurrentFolder) {
    struct Case {
        std::string_view searchPath;
        std::vector<fs::path> folders;
    };
    const Case cases[] = {
        {"/usr/bin:/bin", {"/usr/bin", "/bin"}},
        {"/opt/q", {"/opt/q"}},
        {"", {""}},
        {":/bin", {"", "/bin"}},
        {"/bin:", {"/bin", ""}},
        {"/a::/b", {"/a", "", "/b"}},
        {"rel/dir:/abs", {"rel/dir", "/abs"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchFolders(c.searchPath), c.folders) << "path=" << c.searchPath;
    }
}

TEST_F(QuestionFileSearch, TheCurrentFolderComesFirstThenThePathInOrder) {
    Put("otazky.l00", "");
    Put("first/otazky.l00", "");
    Put("first/otazky.l01", "");
    Put("second/otazky.l01", "");
    Put("second/otazky.l02", "");
    const std::string path =
        (Folder() / "missing").string() + ":" + (Folder() / "first").string() + ":" + (Folder() / "second").string();
    struct Case {
        std::string_view name;
        std::optional<fs::path> location;
    };
    const Case cases[] = {
        {"otazky.l00", fs::path("otazky.l00")},  // plain name: found here
        {"otazky.l01", Folder() / "first" / "otazky.l01"},
        {"otazky.l02", Folder() / "second" / "otazky.l02"},
        {"otazky.l03", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindQuestionFile(c.name, path), c.location) << "name=" << c.name;
    }
}

TEST_F(QuestionFileSearch, AFolderOfTheNameIsNoFile) {
    fs::create_directories("otazky.l00");
    Put("store/otazky.l00", "");
    EXPECT_EQ(FindQuestionFile("otazky.l00", (Folder() / "store").string()), Folder() / "store" / "otazky.l00");
    EXPECT_EQ(FindQuestionFile("otazky.l00", ""), std::nullopt);
}

TEST_F(QuestionFileSearch, RelativeAndEmptyPathEntries) {
    Put("sub/otazky.b04", "");
    EXPECT_EQ(FindQuestionFile("otazky.b04", "::sub"), fs::path("sub") / "otazky.b04");
    EXPECT_EQ(FindQuestionFile("otazky.b04", ":"), std::nullopt);
}

TEST_F(QuestionFileSearch, CountStopsAtTheFirstGap) {
    struct Case {
        const char* what;
        std::vector<int> present;
        std::size_t count;
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"00, 01 and 03", {0, 1, 3}, 2},
        {"01 without 00", {1, 2}, 0},
        {"00 to 02", {0, 1, 2}, 3},
    };
    for (const Case& c : cases) {
        fs::remove_all("case");
        for (const int number : c.present) {
            Put(fs::path("case") / QuestionFileName(QuestionFileKind::WithDiacritics, number), "");
        }
        EXPECT_EQ(ListQuestionFiles(QuestionFileKind::WithDiacritics, (Folder() / "case").string()).size(), c.count)
            << c.what;
    }
}

TEST_F(QuestionFileSearch, NinetyNineFilesAtMostAndFile99NeverCounts) {
    PutNumbered("otazky.l", 0, 100);  // 00 to 99
    const auto locations = ListQuestionFiles(QuestionFileKind::WithDiacritics, "");
    ASSERT_EQ(locations.size(), 99u);
    EXPECT_EQ(locations.back(), fs::path("otazky.l98"));
}

TEST_F(QuestionFileSearch, EachNumberIsFoundWhereItLies) {
    Put("otazky.b00", "");
    Put("far/otazky.b01", "");
    Put("otazky.b02", "");
    Put("otazky.l03", "");  // another kind: does not continue the list
    const auto locations = ListQuestionFiles(QuestionFileKind::Plain, (Folder() / "far").string());
    const std::vector<fs::path> expected = {"otazky.b00", Folder() / "far" / "otazky.b01", "otazky.b02"};
    EXPECT_EQ(locations, expected);
}

TEST_F(QuestionFileSearch, OnlyTheKindAskedForCounts) {
    PutNumbered("otazky.l", 0, 3);
    Put("otazky.b00", "");
    EXPECT_EQ(ListQuestionFiles(QuestionFileKind::WithDiacritics, "").size(), 3u);
    EXPECT_EQ(ListQuestionFiles(QuestionFileKind::Plain, "").size(), 1u);
}

}  // namespace
}  // namespace kvizomat
