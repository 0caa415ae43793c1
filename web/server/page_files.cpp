// The page's files in memory.
#include "web/server/page_files.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kvizomat::web {
namespace {

struct Source {
    std::string_view url;
    std::string_view file;  // in the assets folder
    std::string_view type;
    bool names = false;  // names others of the table, by version
};
// A fixed table, so that no part of a request ever becomes a path. A file
// that names others comes after them.
constexpr Source kSources[] = {
    {"/kvizomat-mono.ttf", "kvizomat-mono.ttf", "font/ttf"},
    {"/kvizomat.js", "kvizomat.js", "text/javascript; charset=utf-8"},
    {"/kvizomat.css", "kvizomat.css", "text/css; charset=utf-8", true},
    {"/xterm.mjs", "xterm.mjs", "text/javascript; charset=utf-8"},
    {"/xterm.css", "xterm.css", "text/css; charset=utf-8"},
    {"/licenses.txt", "licenses.txt", "text/plain; charset=utf-8"},
    {"/kvizomat.svg", "kvizomat.svg", "image/svg+xml"},
    {"/favicon.ico", "favicon.png", "image/png"},
};
constexpr std::string_view kIndexType = "text/html; charset=utf-8";
// The browser build's folder is whatever its build put there: its files are
// found when the server starts, by these endings, and served by the names
// found, so that still no request becomes a path.
struct Ending {
    std::string_view ending;
    std::string_view type;
};
constexpr Ending kEndings[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".webmanifest", "application/manifest+json"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".txt", "text/plain; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
};
constexpr std::string_view kBrowserBuildUrl = "/offline/";

std::optional<std::string_view> TypeOf(std::string_view name) {
    const bool plain =
        !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](unsigned char c) {
            return std::isalnum(c) != 0 || c == '.' || c == '-' || c == '_';
        });
    if (!plain) {
        return std::nullopt;
    }
    for (const Ending& ending : kEndings) {
        if (name.ends_with(ending.ending)) {
            return ending.type;
        }
    }
    return std::nullopt;
}
// A year, and never revalidated: the address changes with the content.
constexpr std::string_view kForGood = "cache-control: public, max-age=31536000, immutable\r\n";
constexpr std::string_view kAskFirst = "cache-control: no-cache\r\n";

std::optional<std::string> Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

PageFile Made(std::string_view url, std::string_view type, std::string body) {
    PageFile file{std::string(url), std::string(type), std::move(body), {}, {}};
    file.version = VersionOf(file.body);
    std::string gzipped = Gzip(file.body);
    if (gzipped.size() < file.body.size()) {
        file.gzipped = std::move(gzipped);
    }
    return file;
}

// Whether a header lists the coding, as "gzip" or "gzip;q=…", and not
// refused with q=0.
bool Takes(std::string_view acceptEncoding, std::string_view coding) {
    std::size_t at = 0;
    while (at <= acceptEncoding.size()) {
        const std::size_t comma = std::min(acceptEncoding.find(',', at), acceptEncoding.size());
        std::string_view item = acceptEncoding.substr(at, comma - at);
        while (!item.empty() && item.front() == ' ') {
            item.remove_prefix(1);
        }
        const std::size_t semicolon = item.find(';');
        std::string_view name = item.substr(0, semicolon);
        while (!name.empty() && name.back() == ' ') {
            name.remove_suffix(1);
        }
        if (name == coding) {
            const std::size_t weight = item.find("q=");
            return weight == std::string_view::npos ||
                   std::strtod(std::string(item.substr(weight + 2)).c_str(), nullptr) > 0;
        }
        at = comma + 1;
    }
    return false;
}

}  // namespace

std::string Gzip(std::string_view bytes) {
    z_stream stream{};
    // 15 window bits and 16 for the gzip wrapper; no file name or time in
    // the header, so the same bytes always give the same output.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : std::string();
}

std::string VersionOf(std::string_view bytes) {
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%08lx%zx", static_cast<unsigned long>(crc), bytes.size());
    return text.data();
}

std::string WithVersionedReferences(std::string html, const std::vector<PageFile>& files) {
    for (const PageFile& file : files) {
        const std::string quoted = "\"" + file.url.substr(1) + "\"";
        const std::string versioned = "\"" + file.url.substr(1) + "?v=" + file.version + "\"";
        for (std::size_t at = html.find(quoted); at != std::string::npos;
             at = html.find(quoted, at + versioned.size())) {
            html.replace(at, quoted.size(), versioned);
        }
    }
    return html;
}

PageFiles PageFiles::Load(const std::filesystem::path& assets,
                          const std::optional<std::filesystem::path>& browserBuild) {
    PageFiles loaded;
    for (const Source& source : kSources) {
        if (std::optional<std::string> body = Contents(assets / source.file)) {
            std::string bytes =
                source.names ? WithVersionedReferences(std::move(*body), loaded.files_) : std::move(*body);
            loaded.files_.push_back(Made(source.url, source.type, std::move(bytes)));
        }
    }
    if (std::optional<std::string> index = Contents(assets / "index.html")) {
        std::string html = WithVersionedReferences(std::move(*index), loaded.files_);
        loaded.files_.push_back(Made("/", kIndexType, html));
        loaded.files_.push_back(Made("/index.html", kIndexType, std::move(html)));
    }
    std::error_code error;
    if (browserBuild && std::filesystem::is_regular_file(*browserBuild / "index.html", error)) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(*browserBuild, error)) {
            if (entry.is_regular_file(error) && TypeOf(entry.path().filename().string())) {
                names.push_back(entry.path().filename().string());
            }
        }
        // The same table whatever order the folder lists its files in.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            if (std::optional<std::string> body = Contents(*browserBuild / name)) {
                PageFile file = Made(std::string(kBrowserBuildUrl) + name, *TypeOf(name), std::move(*body));
                file.browserBuild = true;
                if (name == "index.html") {
                    PageFile root = file;
                    root.url = kBrowserBuildUrl;
                    loaded.files_.push_back(std::move(root));
                }
                loaded.files_.push_back(std::move(file));
            }
        }
    }
    return loaded;
}

const PageFile* PageFiles::Find(std::string_view url) const {
    const auto found =
        std::find_if(files_.begin(), files_.end(), [&](const PageFile& file) { return file.url == url; });
    return found == files_.end() ? nullptr : &*found;
}

PageAnswer PageFiles::Answer(const PageFile& file, std::string_view acceptEncoding, std::string_view ifNoneMatch,
                             std::string_view versionAsked) {
    PageAnswer answer;
    const bool gzipped = !file.gzipped.empty() && Takes(acceptEncoding, "gzip");
    // A validator per representation, as a cache keeps them apart.
    const std::string etag = "\"" + file.version + (gzipped ? "-gz" : "") + "\"";
    answer.headers += "etag: " + etag + "\r\n";
    answer.headers += versionAsked == file.version ? kForGood : kAskFirst;
    if (!file.gzipped.empty()) {
        answer.headers += "vary: accept-encoding\r\n";
    }
    const bool unchanged = ifNoneMatch.find(etag) != std::string_view::npos || ifNoneMatch == "*";
    if (unchanged) {
        answer.status = 304;
        return answer;
    }
    if (gzipped) {
        answer.headers += "content-encoding: gzip\r\n";
    }
    answer.body = gzipped ? &file.gzipped : &file.body;
    return answer;
}

}  // namespace kvizomat::web
