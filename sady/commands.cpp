// The commands of kvizomat-sady.
#include "sady/commands.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <vector>

#include "common/console/messages.h"
#include "common/console/program_end.h"
#include "common/data/files.h"
#include "common/data/question_file.h"
#include "common/data/question_file_search.h"
#include "common/data/question_file_store.h"
#include "common/data/whole_file.h"
#include "sady/question_file_report.h"
#include "sady/question_set.h"
#include "sady/shipped_sets.h"

namespace kvizomat::sady {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kName = "kvizomat-sady";

constexpr const char* kUsage =
    N_("Usage: kvizomat-sady export [--comma] NN [FILE]\n"
       "       kvizomat-sady import [--replace] FILE [NN]\n"
       "       kvizomat-sady check NN\n"
       "       kvizomat-sady list [NN]\n"
       "       kvizomat-sady sets | add NAME\n"
       "       kvizomat-sady --help | --version\n");

constexpr const char* kAbout =
    N_("Question sets of the Kvizomat game as spreadsheets (CSV in UTF-8 with the\n"
       "columns level, question, A, B, C, D, correct), and what the question files\n"
       "of the game folder hold.\n"
       "\n"
       "  export NN [FILE]   question file NN (otazky.lNN) to CSV; standard output\n"
       "                     without FILE or with -; semicolons and a byte-order\n"
       "                     mark, which Excel and LibreOffice open as a table by\n"
       "                     a double click, or with --comma commas and no mark\n"
       "  import FILE [NN]   a CSV into question file NN and its plain copy\n"
       "                     otazky.bNN, or into the next free number; an existing\n"
       "                     file is replaced only with --replace, and a CSV that\n"
       "                     breaks a rule of the editor is refused whole; commas\n"
       "                     or semicolons, with or without a byte-order mark\n"
       "  check NN           the game's check of file NN, every problem listed\n"
       "  list [NN]          the questions per level of every file, or of file NN\n"
       "  sets               the question sets that come with the game\n"
       "  add NAME           shipped set NAME into the next free question file,\n"
       "                     never over one that exists; it says the number to\n"
       "                     choose in the game\n"
       "\n"
       "The game folder is found as the kvizomat command finds it: KVIZOMAT_DIR,\n"
       "else the current folder when it holds kvizomat.cfg, else the player's own\n"
       "folder; question files are also looked for along PATH, as the game does.\n"
       "Exit status: 0 done; 1 problems found, listed; 64 wrong arguments; 73 no\n"
       "free file number; else the error number of a file that failed.\n"
       "See kvizomat-sady(6).\n");

std::optional<int> FileNumber(std::string_view text) {
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const auto number = ParseWholeNumber(text);
    if (!number || *number >= kMaxQuestionFiles) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

std::string NameOf(int number) { return QuestionFileName(QuestionFileKind::WithDiacritics, number); }

std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

bool UsesStandardStream(const fs::path& file) { return file.empty() || file == "-"; }

// The CSV's bytes: a file read whole, or standard input.
class InputBytes {
public:
    InputBytes(const fs::path& file, std::istream& in) {
        if (UsesStandardStream(file)) {
            piped_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else {
            file_ = FileBytes::Read(file);
        }
    }
    std::string_view View() const { return file_ ? file_->View() : std::string_view(piped_); }

private:
    std::optional<FileBytes> file_;
    std::string piped_;
};

std::string DisplayName(const fs::path& file) { return UsesStandardStream(file) ? "-" : ShownPath(file); }

// The "l" file of the number as the game finds it, or FileError 2.
fs::path Locate(int number, std::string_view searchPath) {
    const std::string name = NameOf(number);
    const auto location = FindQuestionFile(name, searchPath);
    if (!location) {
        throw FileError(name, ENOENT);
    }
    return *location;
}

int FileCount(std::string_view searchPath) {
    return static_cast<int>(ListQuestionFiles(QuestionFileKind::WithDiacritics, searchPath).size());
}

// Standard output takes the rows as they come; a file is written whole.
constexpr std::size_t kOutputChunk = 1 << 16;

int Export(const Request& request, std::string_view searchPath, Streams streams) {
    const fs::path location = Locate(*request.number, searchPath);
    const FileBytes bytes = ReadQuestionFileBytes(location);
    const bool toStream = UsesStandardStream(request.file);
    std::string csv = QuestionSetHeader(request.form, HeaderLanguageOfMessages());
    const FileRecords file = ReadRecordsInOrder(bytes.View(), [&](const QuestionRecord& record) {
        AppendQuestionRow(csv, record, request.form);
        if (toStream && csv.size() >= kOutputChunk) {
            streams.out << csv;
            csv.clear();
        }
    });
    for (const std::vector<Fault>* faults : {&file.skipped, &file.notes}) {
        for (const Fault& fault : *faults) {
            streams.err << ShownPath(location) << ": " << DescribeLineFault(fault) << '\n';
        }
    }
    if (toStream) {
        streams.out << csv;
        streams.out.flush();
        if (!streams.out) {
            streams.err << StandardOutputFailure() << '\n';
            return ShownErrorNumber(EIO);
        }
    } else {
        // A FIFO or a device named by the user is written into, never
        // replaced: as root, "export 00 /dev/null" must not replace the
        // system's /dev/null.
        WriteWholeFile(request.file, csv, {.link = LinkAtName::Refuse, .special = SpecialAtName::WriteInto});
    }
    return file.skipped.empty() && file.notes.empty() ? 0 : kStatusProblems;
}

// The question file's bytes of the CSV, or nothing after naming its faults.
// The records' bytes are gathered while the CSV is read, and thrown away
// when any row turns out faulty: memory holds the file, its question file
// and one row rather than every row, and the CSV is gone before the
// question file is written.
std::optional<std::string> ImportedBytes(const Request& request, Streams streams, std::size_t& records) {
    const InputBytes csv(request.file, streams.in);
    std::string bytes;
    const std::vector<Fault> faults = ReadQuestionSet(csv.View(), [&](QuestionRecord&& record) {
        bytes += QuestionRecordBytes(record);
        ++records;
    });
    if (faults.empty()) {
        return bytes;
    }
    for (const Fault& fault : faults) {
        streams.err << DisplayName(request.file) << ": " << DescribeRowFault(fault) << '\n';
    }
    streams.err << kName << ": " << _("nothing written") << '\n';
    return std::nullopt;
}

int Import(const Request& request, std::string_view searchPath, Streams streams) {
    std::size_t records = 0;
    const std::optional<std::string> bytes = ImportedBytes(request, streams, records);
    if (!bytes) {
        return kStatusProblems;
    }
    const int count = FileCount(searchPath);
    fs::path target;
    Existing existing = Existing::Refuse;
    if (request.number) {
        const std::string name = NameOf(*request.number);
        if (const auto location = FindQuestionFile(name, searchPath)) {
            if (!request.replace) {
                streams.err << kName << ": " << Fill(_("{1} exists; --replace replaces it"), {location->string()})
                            << '\n';
                return EEXIST;
            }
            target = *location;
            existing = Existing::Replace;
        } else if (*request.number > count) {
            // The game and the editor stop counting at the first missing number.
            // TRANSLATORS: {1} is the file asked for (otazky.l05), {2} the
            // next free number (01).
            streams.err << kName << ": "
                        << Fill(_("{1} would lie behind a gap: the game stops looking at the first missing number, "
                                  "so the next free number is {2}"),
                                {name, TwoDigits(count)})
                        << '\n';
            return kStatusUsage;
        } else {
            target = name;
        }
    } else if (count >= kMaxQuestionFiles) {
        streams.err << kName << ": " << _("files 00 to 98 exist; there is no free number") << '\n';
        return kStatusNoFreeNumber;
    } else {
        target = NameOf(count);
    }
    WriteQuestionFilePair(target, *bytes, {.existing = existing, .link = LinkAtName::Refuse});
    streams.out << Fill(NText("{1} and {2}: {3} question", "{1} and {2}: {3} questions", records),
                        {ShownPath(target), ShownPath(PlainCopyLocation(target)), std::to_string(records)})
                << '\n';
    return 0;
}

// What is wrong with the file for the game, each problem on its own line.
std::vector<std::string> Problems(int number, const fs::path& location, std::string_view searchPath,
                                  const CompletenessReport& report) {
    std::vector<std::string> problems;
    const std::string where = ShownPath(location) + ": ";
    if (number >= FileCount(searchPath)) {
        problems.push_back(where + _("lies behind a gap in the numbers; the game does not offer it"));
    }
    for (const Fault& fault : report.unplayable) {
        problems.push_back(where + DescribeLineFault(fault));
    }
    if (!report.missingLevels.empty()) {
        std::string levels;
        for (const int level : report.missingLevels) {
            levels += (levels.empty() ? "" : ", ") + std::to_string(level);
        }
        problems.push_back(
            where + Fill(NText("no question of level {1}", "no question of levels {1}", report.missingLevels.size()),
                         {levels}));
    }
    const fs::path plain = PlainCopyLocation(location);
    if (!FileExists(plain)) {
        problems.push_back(ShownPath(plain) + ": " + _("missing; the game reads it when diacritics are off"));
    } else if (FileBytes::Read(plain).View() != ToPlainLetters(FileBytes::Read(location).View())) {
        problems.push_back(ShownPath(plain) + ": " + Fill(_("not the plain copy of {1}"), {ShownPath(location)}));
    }
    return problems;
}

int Check(const Request& request, std::string_view searchPath, Streams streams) {
    const fs::path location = Locate(*request.number, searchPath);
    const CompletenessReport report = CheckLikeTheGame(ReadQuestionFileBytes(location).View());
    const std::vector<std::string> problems = Problems(*request.number, location, searchPath, report);
    for (const std::string& problem : problems) {
        streams.out << problem << '\n';
    }
    if (!problems.empty()) {
        return kStatusProblems;
    }
    int total = 0;
    for (const int count : report.recordsPerLevel) {
        total += count;
    }
    streams.out << ShownPath(location) << ": "
                << Fill(NText("all 15 levels, {1} question; the game plays it",
                              "all 15 levels, {1} questions; the game plays it", static_cast<unsigned long>(total)),
                        {std::to_string(total)})
                << '\n';
    return 0;
}

// Columns on a terminal: a character of UTF-8 is one, whatever its bytes.
std::size_t Width(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

std::string Padded(const std::string& text, std::size_t width) {
    return std::string(width > Width(text) ? width - Width(text) : 0, ' ') + text;
}

std::string PaddedRight(std::string text, std::size_t width) {
    return text.append(width > Width(text) ? width - Width(text) : 0, ' ');
}

// A row of the list: the file's number, its count per level and in all, what
// the game makes of it, where it lies.
struct ListRow {
    std::string number;
    std::array<std::string, kLevelCount> counts;
    std::string total;
    std::string state;
    std::string location;
};

int List(const Request& request, std::string_view searchPath, Streams streams) {
    std::vector<std::pair<int, fs::path>> files;
    if (request.number) {
        files.emplace_back(*request.number, Locate(*request.number, searchPath));
    } else {
        const auto found = ListQuestionFiles(QuestionFileKind::WithDiacritics, searchPath);
        for (std::size_t i = 0; i < found.size(); ++i) {
            files.emplace_back(static_cast<int>(i), found[i]);
        }
    }
    std::vector<ListRow> rows;
    for (const auto& [number, location] : files) {
        const CompletenessReport report = CheckLikeTheGame(ReadQuestionFileBytes(location).View());
        ListRow row;
        row.number = (number < 10 ? "0" : "") + std::to_string(number);
        std::int64_t total = 0;
        for (int level = 0; level < kLevelCount; ++level) {
            const int count = report.recordsPerLevel[static_cast<std::size_t>(level)];
            row.counts[static_cast<std::size_t>(level)] = std::to_string(count);
            total += count;
        }
        row.total = std::to_string(total);
        row.state = !report.unplayable.empty()                               ? _("damaged")
                    : !report.missingLevels.empty()                          ? _("incomplete")
                    : Problems(number, location, searchPath, report).empty() ? _("ok")
                                                                             : _("see check");
        row.location = ShownPath(location);
        rows.push_back(std::move(row));
    }
    // Each column as wide as its widest entry, and never narrower than a
    // count of three digits: a blank always parts two columns.
    std::array<std::size_t, kLevelCount> widths{};
    std::size_t totalWidth = 5;
    std::size_t stateWidth = 10;
    for (int level = 0; level < kLevelCount; ++level) {
        widths[static_cast<std::size_t>(level)] = 3;
    }
    for (const ListRow& row : rows) {
        for (std::size_t level = 0; level < widths.size(); ++level) {
            widths[level] = std::max(widths[level], row.counts[level].size());
        }
        totalWidth = std::max(totalWidth, row.total.size());
        stateWidth = std::max(stateWidth, Width(row.state));
    }
    std::ostringstream table;
    table << "NN";
    for (int level = 1; level <= kLevelCount; ++level) {
        table << ' ' << Padded(std::to_string(level), widths[static_cast<std::size_t>(level - 1)]);
    }
    // TRANSLATORS: the list's headings: the count of all questions, what
    // the game makes of the file, and where it lies.
    table << ' ' << Padded(_("all"), totalWidth) << "  " << PaddedRight(_("state"), stateWidth) << "  " << _("file")
          << '\n';
    for (const ListRow& row : rows) {
        table << row.number;
        for (std::size_t level = 0; level < widths.size(); ++level) {
            table << ' ' << Padded(row.counts[level], widths[level]);
        }
        table << ' ' << Padded(row.total, totalWidth) << "  " << PaddedRight(row.state, stateWidth) << "  "
              << row.location << '\n';
    }
    if (files.empty()) {
        table << _("(no question files)") << '\n';
    }
    streams.out << table.str();
    return 0;
}

int Sets(const Request& request, Streams streams) {
    const std::vector<BuiltSet> sets = ReadSetIndex(request.setsFolder);
    std::size_t nameWidth = 4;
    for (const BuiltSet& set : sets) {
        nameWidth = std::max(nameWidth, set.description.name.size());
    }
    std::ostringstream table;
    for (const BuiltSet& set : sets) {
        std::string name = set.description.name;
        name.resize(nameWidth, ' ');
        table << name << Padded(std::to_string(set.questions), 5) << "  " << set.description.title << ": "
              << set.description.theme << '\n';
    }
    if (sets.empty()) {
        table << _("(no question sets)") << '\n';
    }
    streams.out << table.str();
    return 0;
}

int Add(const Request& request, std::string_view searchPath, Streams streams) {
    const std::vector<BuiltSet> sets = ReadSetIndex(request.setsFolder);
    const auto set = std::find_if(sets.begin(), sets.end(), [&](const BuiltSet& candidate) {
        return candidate.description.name == request.setName;
    });
    if (set == sets.end()) {
        streams.err << kName << ": "
                    << Fill(_("no question set is called {1}; kvizomat-sady sets lists them"), {request.setName})
                    << '\n';
        return kStatusUsage;
    }
    const int count = FileCount(searchPath);
    if (count >= kMaxQuestionFiles) {
        streams.err << kName << ": " << _("files 00 to 98 exist; there is no free number") << '\n';
        return kStatusNoFreeNumber;
    }
    const std::string bytes = ReadWholeFile(SetFileLocation(request.setsFolder, *set));
    const fs::path target = NameOf(count);
    WriteQuestionFilePair(target, bytes, {.existing = Existing::Refuse, .link = LinkAtName::Refuse});
    streams.out
        << Fill(NText("{1} and {2}: {3}, {4} question", "{1} and {2}: {3}, {4} questions",
                      static_cast<unsigned long>(set->questions)),
                {target.string(), PlainCopyLocation(target).string(), set->description.title,
                 std::to_string(set->questions)})
        << '\n'
        << Fill(_("To play it: in kvizomat-setup, \"Subory - Zvuk\", \"Otazky\", \"Zo suboru\" (or \"Z obidvoch\"\n"
                  "to mix in the built-in questions); the game then asks for a file number: {1}.\n"),
                {std::to_string(count)});
    // With diacritics off the game counts the plain copies, which stop early
    // where the editor made a file that has no question yet.
    const int plainCount = static_cast<int>(ListQuestionFiles(QuestionFileKind::Plain, searchPath).size());
    if (plainCount <= count) {
        streams.out << Fill(_("With diacritics off the game offers no file from {1} on, which is missing; with "
                              "diacritics on it offers this one.\n"),
                            {QuestionFileName(QuestionFileKind::Plain, plainCount)});
    }
    return 0;
}

// What a known command lacks, or that it got too much; an unknown one is
// named as such.
std::string WrongArguments(std::string_view command, std::size_t given) {
    if ((command == "export" || command == "check") && given == 0) {
        // TRANSLATORS: {1} is export or check.
        return Fill(_("{1} needs a file number from 00 to 98: kvizomat-sady {1} NN"), {command});
    }
    if (command == "import" && given == 0) {
        return _("import needs a CSV file: kvizomat-sady import FILE [NN]");
    }
    if (command == "add" && given == 0) {
        return _("add needs the name of a set: kvizomat-sady sets lists them");
    }
    if (command == "export" || command == "import" || command == "check" || command == "list" || command == "sets" ||
        command == "add") {
        return Fill(_("too many arguments for {1}"), {command});
    }
    return Fill(_("no such command: {1}"), {command});
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string> arguments) {
    Request request;
    std::vector<std::string_view> words;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "--version") {
            request.action = argument == "--help" ? Action::Help : Action::Version;
            return {request, {}};
        }
        if (argument == "--replace") {
            request.replace = true;
        } else if (argument == "--comma") {
            request.form = CsvForm::Plain;
        } else if (argument.starts_with("--")) {
            return {std::nullopt, Fill(_("unknown option {1}"), {argument})};
        } else {
            words.push_back(argument);
        }
    }
    if (words.empty()) {
        return {std::nullopt, _("a command is needed: export, import, check, list, sets or add")};
    }
    const std::string_view command = words.front();
    const std::span<const std::string_view> rest = std::span(words).subspan(1);
    auto number = [&](std::string_view text) -> std::optional<int> { return FileNumber(text); };
    if (command == "export" && (rest.size() == 1 || rest.size() == 2)) {
        request.action = Action::Export;
        request.number = number(rest[0]);
        if (rest.size() == 2) {
            request.file = rest[1];
        }
    } else if (command == "import" && (rest.size() == 1 || rest.size() == 2)) {
        request.action = Action::Import;
        request.file = rest[0];
        if (rest.size() == 2) {
            request.number = number(rest[1]);
            if (!request.number) {
                return {std::nullopt, Fill(_("not a file number from 00 to 98: {1}"), {rest[1]})};
            }
        }
    } else if (command == "check" && rest.size() == 1) {
        request.action = Action::Check;
        request.number = number(rest[0]);
    } else if (command == "list" && rest.size() <= 1) {
        request.action = Action::List;
        if (rest.size() == 1) {
            request.number = number(rest[0]);
            if (!request.number) {
                return {std::nullopt, Fill(_("not a file number from 00 to 98: {1}"), {rest[0]})};
            }
        }
    } else if (command == "sets" && rest.empty()) {
        request.action = Action::Sets;
    } else if (command == "add" && rest.size() == 1) {
        request.action = Action::Add;
        request.setName = rest[0];
    } else {
        return {std::nullopt, WrongArguments(command, rest.size())};
    }
    if ((request.action == Action::Export || request.action == Action::Check) && !request.number) {
        return {std::nullopt, Fill(_("not a file number from 00 to 98: {1}"), {rest[0]})};
    }
    if (request.replace && request.action != Action::Import) {
        return {std::nullopt, _("--replace belongs to import")};
    }
    if (request.form != CsvForm::Spreadsheet && request.action != Action::Export) {
        return {std::nullopt, _("--comma belongs to export")};
    }
    return {request, {}};
}

std::string UsageText() { return _(kUsage); }

std::string StandardOutputFailure() {
    return std::string(kName) + ": " + _("standard output") + ": " + SystemErrorText(EIO) + " " +
           Fill(_("(error {1})"), {std::to_string(ShownErrorNumber(EIO))});
}

std::string HelpText() { return UsageText() + "\n" + _(kAbout); }

int RunRequest(const Request& request, std::string_view searchPath, Streams streams, std::string_view version) {
    try {
        switch (request.action) {
        case Action::Help: streams.out << HelpText(); return 0;
        case Action::Version: streams.out << kName << ' ' << version << '\n'; return 0;
        case Action::Export: return Export(request, searchPath, streams);
        case Action::Import: return Import(request, searchPath, streams);
        case Action::Check: return Check(request, searchPath, streams);
        case Action::List: return List(request, searchPath, streams);
        case Action::Sets: return Sets(request, streams);
        case Action::Add: return Add(request, searchPath, streams);
        }
    } catch (const FileError& error) {
        streams.err << kName << ": " << error.Message() << '\n';
        return error.errorNumber();
    }
    return 0;
}

}  // namespace kvizomat::sady
