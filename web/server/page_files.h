// The page's files, read and compressed once when the server starts, and
// how each request for one is answered: compressed where the browser takes
// it, with a validator, and cached for good under a versioned address.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvizomat::web {

struct PageFile {
    std::string url;   // "/xterm.js"
    std::string type;  // its Content-Type
    std::string body;
    std::string gzipped;        // empty where compressing does not pay
    std::string version;        // of the content: eight hex digits and the size
    bool browserBuild = false;  // the WebAssembly page of /offline/
};

// What a request gets: the status, the headers the server adds to its
// common ones, and the bytes (none for 304).
struct PageAnswer {
    int status = 200;
    const std::string* body = nullptr;
    std::string headers;  // "name: value\r\n" lines
};

class PageFiles {
public:
    // Reads every file of the page that the assets folder holds. index.html
    // and the page's style sheet name the others by versioned addresses.
    // With the browser build's folder, its files too, under /offline/.
    static PageFiles Load(const std::filesystem::path& assets,
                          const std::optional<std::filesystem::path>& browserBuild = std::nullopt);

    const PageFile* Find(std::string_view url) const;

    // The answer to a GET of the file with these request headers and the
    // value of its "v" argument (empty when there is none).
    static PageAnswer Answer(const PageFile& file, std::string_view acceptEncoding, std::string_view ifNoneMatch,
                             std::string_view versionAsked);

    const std::vector<PageFile>& Files() const { return files_; }

private:
    std::vector<PageFile> files_;
};

// gzip of the bytes, by zlib.
std::string Gzip(std::string_view bytes);

// The version of some content: its CRC-32 and its size, as hex.
std::string VersionOf(std::string_view bytes);

// A page or style sheet with each quoted reference to one of the files
// ("xterm.js") turned into its versioned address ("xterm.js?v=…").
std::string WithVersionedReferences(std::string text, const std::vector<PageFile>& files);

}  // namespace kvizomat::web
