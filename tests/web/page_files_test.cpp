// The page's files on the wire: compressed for a browser that takes gzip,
// revalidated by their validator, and cached for good only under the
// versioned addresses that index.html gives them.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <string>

#include "tests/support/scratch_folder.h"
#include "web/server/page_files.h"

namespace kvizomat::web {
namespace {

std::string Gunzip(const std::string& bytes) {
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
    std::string out(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class PageFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string script;
        for (int line = 0; line < 200; ++line) {
            script += "term.write('line " + std::to_string(line) + "');\n";
        }
        script_ = script;
        Write("kvizomat.js", script_);
        Write("xterm.css", ".xterm { cursor: text; }\n");
        Write("index.html",
              "<link rel=\"stylesheet\" href=\"xterm.css\">\n<script src=\"kvizomat.js\"></script>\n"
              "<script src=\"kvizomat.js\"></script><a href=\"licenses.txt\">x</a>\n");
        Write("kvizomat-mono.ttf", std::string(64, '\x01'));
        Write("kvizomat.css", "@font-face { src: url(\"kvizomat-mono.ttf\"); }\n");
        pages_ = PageFiles::Load(".");
    }

    const PageFile& File(std::string_view url) const {
        const PageFile* file = pages_.Find(url);
        EXPECT_NE(file, nullptr) << url;
        return *file;
    }

    kvizomat::testing::ScratchFolder scratch_;
    std::string script_;
    PageFiles pages_;
};

TEST_F(PageFilesTest, OnlyTheTableFilesThatAreThere) {
    EXPECT_EQ(File("/kvizomat.js").type, "text/javascript; charset=utf-8");
    EXPECT_EQ(File("/kvizomat-mono.ttf").body, std::string(64, '\x01'));
    EXPECT_EQ(File("/").body, File("/index.html").body);
    // Missing from the folder, and never a table entry.
    for (std::string_view url :
         {"/xterm.mjs", "/licenses.txt", "/kvizomat-mono", "/index.html/..", "/../kvizomat.js"}) {
        EXPECT_EQ(pages_.Find(url), nullptr) << url;
    }
}

TEST_F(PageFilesTest, IndexNamesEachFileByItsVersion) {
    const std::string version = VersionOf(script_);
    EXPECT_EQ(File("/kvizomat.js").version, version);
    EXPECT_EQ(File("/").body, "<link rel=\"stylesheet\" href=\"xterm.css?v=" + VersionOf(".xterm { cursor: text; }\n") +
                                  "\">\n<script src=\"kvizomat.js?v=" + version +
                                  "\"></script>\n<script src=\"kvizomat.js?v=" + version +
                                  "\"></script><a href=\"licenses.txt\">x</a>\n");
    EXPECT_NE(VersionOf(script_), VersionOf(script_ + " "));
    // The style sheet names the font by its version too, and its own
    // version is that of what it says.
    const std::string css =
        "@font-face { src: url(\"kvizomat-mono.ttf?v=" + VersionOf(std::string(64, '\x01')) + "\"); }\n";
    EXPECT_EQ(File("/kvizomat.css").body, css);
    EXPECT_EQ(File("/kvizomat.css").version, VersionOf(css));
}

// The browser build's folder: the files its build left, by the names found
// when the server starts and the types of their endings; nothing else.
TEST_F(PageFilesTest, TheBrowserBuildsFilesUnderOffline) {
    std::filesystem::create_directories("offline/icons");
    Write("offline/index.html", "<!doctype html>");
    Write("offline/index.wasm", std::string(4096, '\0'));
    Write("offline/index.js", script_);
    Write("offline/manifest.webmanifest", "{}");
    Write("offline/notes.md", "not a page file");
    Write("offline/.hidden.js", "x");
    Write("offline/icons/kvizomat.png", "png");
    const PageFiles pages = PageFiles::Load(".", "offline");
    std::vector<std::string> urls;
    for (const PageFile& file : pages.Files()) {
        if (file.browserBuild) {
            urls.push_back(file.url + " " + file.type);
        }
    }
    EXPECT_EQ(urls, (std::vector<std::string>{
                        "/offline/ text/html; charset=utf-8", "/offline/index.html text/html; charset=utf-8",
                        "/offline/index.js text/javascript; charset=utf-8", "/offline/index.wasm application/wasm",
                        "/offline/manifest.webmanifest application/manifest+json"}));
    EXPECT_FALSE(pages.Find("/kvizomat.js")->browserBuild);
    // No browser build: nothing under /offline/.
    EXPECT_EQ(PageFiles::Load(".", "missing").Find("/offline/"), nullptr);
    EXPECT_EQ(PageFiles::Load(".").Find("/offline/index.html"), nullptr);
}

struct Request {
    const char* name;
    const char* acceptEncoding;
    const char* ifNoneMatch;
    bool versioned;
    int status;
    bool gzipped;
    bool forGood;
};

TEST_F(PageFilesTest, AnswersByWhatTheBrowserTakesAndHas) {
    const PageFile& file = File("/kvizomat.js");
    ASSERT_FALSE(file.gzipped.empty());
    EXPECT_LT(file.gzipped.size(), file.body.size() / 4);
    EXPECT_EQ(Gunzip(file.gzipped), file.body);
    const std::string plain = "\"" + file.version + "\"";
    const std::string packed = "\"" + file.version + "-gz\"";
    const Request cases[] = {
        {"plain", "", "", false, 200, false, false},
        {"gzip", "gzip, deflate, br", "", false, 200, true, false},
        {"gzip weighted", "br;q=1.0, gzip;q=0.8", "", false, 200, true, false},
        {"gzip refused", "gzip;q=0, deflate", "", false, 200, false, false},
        {"identity only", "identity", "", false, 200, false, false},
        {"versioned", "gzip", "", true, 200, true, true},
        {"revalidated", "gzip", packed.c_str(), false, 304, false, false},
        {"revalidated plain", "", plain.c_str(), false, 304, false, false},
        {"other representation", "", packed.c_str(), false, 200, false, false},
        {"stale", "gzip", "\"00000000-gz\"", false, 200, true, false},
    };
    for (const Request& c : cases) {
        const PageAnswer answer =
            PageFiles::Answer(file, c.acceptEncoding, c.ifNoneMatch, c.versioned ? file.version : "");
        EXPECT_EQ(answer.status, c.status) << c.name;
        if (c.status == 304) {
            EXPECT_EQ(answer.body, nullptr) << c.name;
        } else {
            ASSERT_NE(answer.body, nullptr) << c.name;
            EXPECT_EQ(*answer.body, c.gzipped ? file.gzipped : file.body) << c.name;
        }
        EXPECT_EQ(answer.headers.find("content-encoding: gzip\r\n") != std::string::npos, c.gzipped) << c.name;
        EXPECT_NE(answer.headers.find("etag: " +
                                      (c.gzipped || (c.status == 304 && c.ifNoneMatch == packed) ? packed : plain)),
                  std::string::npos)
            << c.name << ": " << answer.headers;
        EXPECT_NE(answer.headers.find("vary: accept-encoding\r\n"), std::string::npos) << c.name;
        EXPECT_EQ(answer.headers.find("immutable") != std::string::npos, c.forGood) << c.name;
        EXPECT_EQ(answer.headers.find("no-cache") != std::string::npos, !c.forGood) << c.name;
    }
    // An old version's address is not cached for good.
    EXPECT_EQ(PageFiles::Answer(file, "", "", "0000000010").headers.find("immutable"), std::string::npos);
}

}  // namespace
}  // namespace kvizomat::web
