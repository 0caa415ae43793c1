// The password page: setting, changing and removing the start-up password,
// with its prompts, refusals and messages, and the one try at the old one.
#include <filesystem>
#include <string>
#include <vector>

#include "common/data/password.h"
#include "common/data/settings.h"
#include "tests/setup/setup_session.h"

namespace kvizomat::setup {
namespace {

using namespace kvizomat::testing;

using PasswordTest = SetupTest;

const std::vector<int> kPasswordPage = {0, 3};
constexpr char kStoredMarker = static_cast<char>(254);

// The default file as setup leaves it once a password is set: the file ends
// right after the stored value.
std::string WithStoredPassword(std::string_view stored) {
    std::string file(kDefaultFile.substr(0, kDefaultFile.size() - 3));
    return file + std::string(stored);
}

// The stored value of a file that ends with its password line.
std::string StoredValue(const std::string& file) {
    const std::size_t at = file.rfind("\r\n_:");
    return at == std::string::npos ? std::string() : file.substr(at + 4);
}

std::string FileBeforePassword(const std::string& file) {
    const std::size_t at = file.rfind("\r\n_:");
    return at == std::string::npos ? file : file.substr(0, at + 4);
}

// Every row of the screen holds only prompts and messages, never a typed
// password.
void ExpectNothingTypedVisible(const Screen& screen, const std::vector<std::string>& typed) {
    const std::string text = screen.Text();
    for (const std::string& password : typed) {
        if (!password.empty()) {
            EXPECT_EQ(text.find(password), std::string::npos) << "visible password=" << password;
        }
    }
}

void ExpectStores(const std::string& file, const std::string& password, const std::string& before) {
    const std::string stored = StoredValue(file);
    ASSERT_EQ(stored.size(), 97u) << "password=" << password;
    EXPECT_EQ(stored.front(), kStoredMarker) << "password=" << password;
    EXPECT_TRUE(VerifyPassword(password, stored)) << "password=" << password;
    EXPECT_FALSE(VerifyPassword(password + "x", stored)) << "password=" << password;
    EXPECT_EQ(FileBeforePassword(file), FileBeforePassword(before)) << "password=" << password;
}

TEST_F(PasswordTest, ThePageOffersTwoItemsAndIgnoresEsc) {
    WriteSettings(kDefaultFile);
    Session session;
    session.Open(kPasswordPage).Press(kKeyEscape).Down().Press(kKeyEscape);
    ASSERT_FALSE(session.Run());
    const Screen& screen = session.screen();
    EXPECT_EQ(Trimmed(screen, 1), "Zmeny: Heslo - Passwort");
    EXPECT_EQ(screen.RowText(3), "Na heslo");
    EXPECT_EQ(screen.RowText(4), "Bez hesla");
    EXPECT_EQ(BarRow(screen), 4);
    EXPECT_EQ(BarWidth(screen, 4), 12);
    EXPECT_EQ(Trimmed(screen, 5), "");
}

TEST_F(PasswordTest, WithNoneSetTheNewPasswordIsAskedForAtOnceAndStoredHashed) {
    WriteSettings(kDefaultFile);
    Session typing;
    typing.Open(kPasswordPage).Enter().Type("tajne").Enter().Type("taj");
    ASSERT_FALSE(typing.Run());
    const Screen& screen = typing.screen();
    EXPECT_EQ(screen.RowText(10), "Zadaj heslo:");
    EXPECT_EQ(screen.RowText(11), "Potvrd heslo:");
    EXPECT_EQ(screen.At(1, 10).attribute.foreground, 15);
    EXPECT_EQ(screen.At(1, 11).attribute.foreground, 15);
    EXPECT_EQ(screen.At(14, 11).attribute, (Attribute{0, 0, false}));
    ExpectNothingTypedVisible(screen, {"tajne", "taj"});
    EXPECT_EQ(Settings(), kDefaultFile);

    Session done;
    done.Open(kPasswordPage).Enter().Type("tajne").Enter().Type("tajne").Enter();
    ASSERT_FALSE(done.Run());
    ExpectStores(Settings(), "tajne", std::string(kDefaultFile));
    EXPECT_EQ(Trimmed(done.screen(), 1), "Zmeny: Farba - Text");
    EXPECT_EQ(BarRow(done.screen()), 3);
}

TEST_F(PasswordTest, TheRightOldPasswordLeadsToTheNewOne) {
    struct Case {
        const char* form;
        std::string stored;
        const char* old;
    };
    const std::vector<Case> cases = {
        {"hashed", EncodePassword("stare"), "stare"},
        // Each character behind three fillers.
        {"filler", "!!!s#$%t~~~a", "sta"},
    };
    for (const Case& c : cases) {
        const std::string before = WithStoredPassword(c.stored);
        WriteSettings(before);
        Session asking;
        asking.Open(kPasswordPage).Enter().Type(c.old).Enter().Type("nove").Enter();
        ASSERT_FALSE(asking.Run()) << "form=" << c.form;
        EXPECT_EQ(asking.screen().RowText(10), "Stare heslo:") << "form=" << c.form;
        EXPECT_EQ(asking.screen().RowText(11), "Zadaj heslo:") << "form=" << c.form;
        EXPECT_EQ(asking.screen().RowText(12), "Potvrd heslo:") << "form=" << c.form;
        ExpectNothingTypedVisible(asking.screen(), {c.old, "nove"});

        Session done;
        done.Open(kPasswordPage).Enter().Type(c.old).Enter().Type("nove").Enter().Type("nove").Enter();
        ASSERT_FALSE(done.Run()) << "form=" << c.form;
        ExpectStores(Settings(), "nove", before);
        EXPECT_FALSE(VerifyPassword(c.old, StoredValue(Settings()))) << "form=" << c.form;
    }
}

TEST_F(PasswordTest, AWrongOldPasswordEndsSetupAndLeavesTheFileAsItWas) {
    struct Case {
        const char* dialog;
        int item;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"set, hashed", 0, EncodePassword("stare")},
        {"remove, hashed", 1, EncodePassword("stare")},
        {"set, filler", 0, "!!!s!!!t!!!a!!!r!!!e"},
        {"remove, filler", 1, "!!!s!!!t!!!a!!!r!!!e"},
    };
    for (const std::string typed : {"Stare", "star", "stare ", ""}) {
        for (const Case& c : cases) {
            const std::string before = WithStoredPassword(c.stored);
            WriteSettings(before);
            Session session;
            session.Open(kPasswordPage).Down(c.item).Enter().Type(typed).Enter();
            const auto outcome = session.Run();
            ASSERT_TRUE(outcome) << "dialog=" << c.dialog << " typed=" << typed;
            EXPECT_EQ(outcome->status, 0) << "dialog=" << c.dialog;
            EXPECT_EQ(outcome->errorLine, "") << "dialog=" << c.dialog;
            EXPECT_EQ(Settings(), before) << "dialog=" << c.dialog << " typed=" << typed;
            // No message and no clearing: the prompt is still there.
            EXPECT_EQ(session.screen().RowText(10), "Stare heslo:") << "dialog=" << c.dialog;
            EXPECT_EQ(Trimmed(session.screen(), 11), "") << "dialog=" << c.dialog;
            EXPECT_EQ(Trimmed(session.screen(), 1), "Zmeny: Heslo - Passwort") << "dialog=" << c.dialog;
        }
    }
}

// A setup that a visitor drives over the web asks for a set password before
// anything else: "Reset do normalu" would otherwise remove it unasked.
TEST_F(PasswordTest, PasswordFirstAsksForASetPasswordBeforeTheMainMenu) {
    const std::string before = WithStoredPassword(EncodePassword("stare"));
    for (const std::string typed : {"Stare", ""}) {
        WriteSettings(before);
        Session wrong;
        wrong.start.passwordFirst = true;
        wrong.Type(typed).Enter();
        const auto outcome = wrong.Run();
        ASSERT_TRUE(outcome) << "typed=" << typed;
        EXPECT_EQ(outcome->status, 0);
        EXPECT_EQ(outcome->errorLine, "");
        EXPECT_EQ(Settings(), before);
        EXPECT_EQ(Trimmed(wrong.screen(), 1), "Zmeny: Heslo - Passwort");
        EXPECT_EQ(wrong.screen().RowText(10), "Stare heslo:");
        EXPECT_EQ(wrong.screen().At(1, 10).attribute.foreground, 15);
        EXPECT_EQ(Trimmed(wrong.screen(), 3), "") << "no menu before the password";
    }

    WriteSettings(before);
    Session right;
    right.start.passwordFirst = true;
    right.Type("stare").Enter();
    ASSERT_FALSE(right.Run());
    EXPECT_EQ(WholeScreen(right.screen()), Golden("main_menu.txt"));

    // Without a password, or on the local terminal, the main menu at once.
    WriteSettings(kDefaultFile);
    Session none;
    none.start.passwordFirst = true;
    ASSERT_FALSE(none.Run());
    EXPECT_EQ(WholeScreen(none.screen()), Golden("main_menu.txt"));
    WriteSettings(before);
    Session local;
    ASSERT_FALSE(local.Run());
    EXPECT_EQ(WholeScreen(local.screen()), Golden("main_menu.txt"));
    // Without a settings file there is no password to ask for: the main
    // menu, whose "Reset do normalu" writes the file.
    std::filesystem::remove(kSettingsFileName);
    Session missing;
    missing.start.passwordFirst = true;
    ASSERT_FALSE(missing.Run());
    EXPECT_EQ(WholeScreen(missing.screen()), Golden("main_menu.txt"));
}

// Either dialog asks for a set password in white and takes it unseen, an
// empty stored value included (its first byte is no "0"), and goes on with
// the right one.
TEST_F(PasswordTest, BothDialogsAskForTheOldPasswordInWhiteAndUnseen) {
    struct Case {
        const char* dialog;
        int item;
        const char* form;
        std::string stored;
        const char* old;
    };
    const std::vector<Case> cases = {
        {"set", 0, "hashed", EncodePassword("stare"), "stare"},
        {"remove", 1, "hashed", EncodePassword("stare"), "stare"},
        {"set", 0, "filler", "!!!s!!!t!!!a!!!r!!!e", "stare"},
        {"remove", 1, "filler", "!!!s!!!t!!!a!!!r!!!e", "stare"},
        {"set", 0, "empty", "", ""},
        {"remove", 1, "empty", "", ""},
    };
    for (const Case& c : cases) {
        const std::string before = WithStoredPassword(c.stored);
        WriteSettings(before);
        Session typing;
        typing.Open(kPasswordPage).Down(c.item).Enter().Type(c.old);
        ASSERT_FALSE(typing.Run()) << "dialog=" << c.dialog << " form=" << c.form;
        const Screen& screen = typing.screen();
        EXPECT_EQ(screen.RowText(10), "Stare heslo:") << "dialog=" << c.dialog << " form=" << c.form;
        for (int column = 1; column <= 12; ++column) {
            EXPECT_EQ(screen.At(column, 10).attribute, (Attribute{15, 0, false}))
                << "dialog=" << c.dialog << " form=" << c.form << " column=" << column;
        }
        const int typedLength = static_cast<int>(std::string_view(c.old).size());
        for (int column = 13; column < 13 + typedLength; ++column) {
            EXPECT_EQ(screen.At(column, 10).attribute, (Attribute{0, 0, false}))
                << "dialog=" << c.dialog << " form=" << c.form << " column=" << column;
        }
        ExpectNothingTypedVisible(screen, {c.old});

        Session right;
        right.Open(kPasswordPage).Down(c.item).Enter().Type(c.old).Enter();
        ASSERT_FALSE(right.Run()) << "dialog=" << c.dialog << " form=" << c.form;
        if (c.item == 0) {
            EXPECT_EQ(right.screen().RowText(11), "Zadaj heslo:") << "form=" << c.form;
            EXPECT_EQ(Settings(), before) << "form=" << c.form;
        } else {
            EXPECT_EQ(Settings(), WithStoredPassword("0")) << "form=" << c.form;
            EXPECT_EQ(Trimmed(right.screen(), 1), "Zmeny: Farba - Text") << "form=" << c.form;
        }
    }
}

// A filler-form value carries up to 255 characters in 1020 bytes; the whole
// of it is read, or the one try at the old password would fail.
TEST_F(PasswordTest, AFillerPasswordOf255CharactersIsAcceptedAsTheOldOne) {
    std::string password;
    std::string filler;
    for (int i = 0; i < 255; ++i) {
        password += static_cast<char>('a' + i % 26);
        filler += "!!!" + std::string(1, password.back());
    }
    ASSERT_EQ(filler.size(), 1020u);
    struct Case {
        const char* dialog;
        int item;
    };
    for (const Case c : {Case{"set", 0}, Case{"remove", 1}}) {
        const std::string before = WithStoredPassword(filler);
        WriteSettings(before);
        Session session;
        session.Open(kPasswordPage).Down(c.item).Enter().Type(password).Enter();
        const auto outcome = session.Run();
        EXPECT_FALSE(outcome) << "dialog=" << c.dialog << ": the old password was refused";
        if (c.item == 0) {
            // Waiting for the new password, the file as it was.
            EXPECT_NE(session.screen().Text().find("Zadaj heslo:"), std::string::npos) << "dialog=" << c.dialog;
            EXPECT_EQ(Settings(), before) << "dialog=" << c.dialog;
        } else {
            EXPECT_EQ(Settings(), WithStoredPassword("0")) << "dialog=" << c.dialog;
        }
    }
}

TEST_F(PasswordTest, DifferentEntriesBringThePromptBackWithoutAMessage) {
    WriteSettings(kDefaultFile);
    Session session;
    session.Open(kPasswordPage).Enter().Type("abc").Enter().Type("abd").Enter();
    ASSERT_FALSE(session.Run());
    const Screen& screen = session.screen();
    EXPECT_EQ(screen.RowText(12), "Zadaj heslo:");
    EXPECT_EQ(screen.At(1, 12).attribute.foreground, 15);
    EXPECT_EQ(session.platform.BellCount(), 0);
    EXPECT_EQ(Settings(), kDefaultFile);

    Session done;
    done.Open(kPasswordPage).Enter().Type("abc").Enter().Type("abd").Enter().Type("abd").Enter().Type("abd").Enter();
    ASSERT_FALSE(done.Run());
    ExpectStores(Settings(), "abd", std::string(kDefaultFile));
}

TEST_F(PasswordTest, APasswordBeginningWithZeroIsRefused) {
    WriteSettings(kDefaultFile);
    Session refused;
    refused.Open(kPasswordPage).Enter().Type("0ab").Enter().Type("0ab").Enter();
    ASSERT_FALSE(refused.Run());
    EXPECT_EQ(refused.screen().RowText(12), "Heslo sa nesmie zacinat nulou!");
    EXPECT_NE(refused.screen().At(1, 12).attribute.foreground, 0);
    EXPECT_EQ(Settings(), kDefaultFile);

    // A key goes on, and the next prompt follows the message on its row. An
    // arrow key there must not reach the next password as a letter.
    Session again;
    again.Open(kPasswordPage).Enter().Type("0ab").Enter().Type("0ab").Enter().Press(Scan::Up);
    again.Type("a0b").Enter().Type("a0b").Enter();
    ASSERT_FALSE(again.Run());
    ExpectStores(Settings(), "a0b", std::string(kDefaultFile));

    WriteSettings(kDefaultFile);
    Session prompt;
    prompt.Open(kPasswordPage).Enter().Type("0ab").Enter().Type("0ab").Enter().Press('x');
    ASSERT_FALSE(prompt.Run());
    EXPECT_EQ(prompt.screen().RowText(12), "Heslo sa nesmie zacinat nulou!Zadaj heslo:");
}

TEST_F(PasswordTest, APasswordWithAKeyCharacterIsRefusedWithTheBell) {
    for (const std::string password : {"a$b", "_", "heslo;", "x\"y", "1<2"}) {
        WriteSettings(kDefaultFile);
        Session refused;
        refused.Open(kPasswordPage).Enter().Type(password).Enter().Type(password).Enter();
        ASSERT_FALSE(refused.Run()) << "password=" << password;
        const Screen& screen = refused.screen();
        EXPECT_EQ(screen.RowText(12),
                  "Heslo nesmie obsahahovat tieto znaky: \" # $ % & ( ) * + / ; < = > _Zadaj heslo:")
            << "password=" << password;
        EXPECT_EQ(screen.At(1, 12).attribute.foreground, 4) << "password=" << password;
        EXPECT_EQ(screen.At(68, 12).attribute.foreground, 15) << "password=" << password;
        EXPECT_EQ(refused.platform.BellCount(), 1) << "password=" << password;
        EXPECT_EQ(Settings(), kDefaultFile) << "password=" << password;
    }
}

// A mismatch is judged first and shows nothing; a leading zero comes before
// a key character.
TEST_F(PasswordTest, RefusalsAreJudgedInTheirOrder) {
    struct Case {
        const char* password;
        const char* confirmation;
        const char* row12;  // what follows the confirmation
        int bells;
    };
    const std::vector<Case> cases = {
        {"0ab", "0ac", "Zadaj heslo:", 0},
        {"a$b", "a$c", "Zadaj heslo:", 0},
        {"0$", "0$", "Heslo sa nesmie zacinat nulou!", 0},
        {"0_", "0_", "Heslo sa nesmie zacinat nulou!", 0},
        {"$0", "$0", "Heslo nesmie obsahahovat tieto znaky: \" # $ % & ( ) * + / ; < = > _Zadaj heslo:", 1},
    };
    for (const Case& c : cases) {
        WriteSettings(kDefaultFile);
        Session session;
        session.Open(kPasswordPage).Enter().Type(c.password).Enter().Type(c.confirmation).Enter();
        ASSERT_FALSE(session.Run()) << "password=" << c.password << " confirmation=" << c.confirmation;
        EXPECT_EQ(session.screen().RowText(12), c.row12)
            << "password=" << c.password << " confirmation=" << c.confirmation;
        EXPECT_EQ(session.platform.BellCount(), c.bells) << "password=" << c.password;
        EXPECT_EQ(Settings(), kDefaultFile) << "password=" << c.password;
    }
}

// A new password is a line of at most 255 characters; the rest is not taken.
TEST_F(PasswordTest, ANewPasswordIsCutAt255Characters) {
    std::string typed;
    for (int i = 0; i < 300; ++i) {
        typed += static_cast<char>('a' + i % 26);
    }
    WriteSettings(kDefaultFile);
    Session session;
    session.Open(kPasswordPage).Enter().Type(typed).Enter().Type(typed).Enter();
    ASSERT_FALSE(session.Run());
    ExpectStores(Settings(), typed.substr(0, 255), std::string(kDefaultFile));
    EXPECT_FALSE(VerifyPassword(typed, StoredValue(Settings())));
}

TEST_F(PasswordTest, AnEmptyPasswordIsStoredHashedAndRemovedWithEnterAlone) {
    WriteSettings(kDefaultFile);
    Session set;
    set.Open(kPasswordPage).Enter().Enter().Enter();
    ASSERT_FALSE(set.Run());
    ExpectStores(Settings(), "", std::string(kDefaultFile));

    Session removed;
    removed.Open(kPasswordPage).Down().Enter().Enter();
    ASSERT_FALSE(removed.Run());
    EXPECT_EQ(Settings(), WithStoredPassword("0"));
}

TEST_F(PasswordTest, RemovalWithNoPasswordSaysSoAndChangesNothing) {
    WriteSettings(kDistinctFile);
    Session session;
    std::vector<Screen> frames;
    session.platform.OnPresent([&](const Screen& screen, std::int64_t) { frames.push_back(screen); });
    session.Open(kPasswordPage).Down().Enter();
    ASSERT_FALSE(session.Run());
    ASSERT_GE(frames.size(), 2u);
    const Screen& message = frames[frames.size() - 2];
    EXPECT_EQ(message.RowText(10), "Heslo nie je aktivovane!");
    EXPECT_EQ(message.At(1, 10).attribute, (Attribute{4, 0, false}));
    ASSERT_EQ(session.platform.Delays().size(), 1u);
    EXPECT_EQ(session.platform.Delays()[0].durationMs, 800);
    EXPECT_EQ(Settings(), kDistinctFile);
    EXPECT_EQ(Trimmed(session.screen(), 1), "Zmeny: Farba - Text");
}

TEST_F(PasswordTest, RemovalWithTheRightOldPasswordStoresZero) {
    const std::string before = WithStoredPassword(EncodePassword("stare"));
    WriteSettings(before);
    Session session;
    std::vector<Screen> frames;
    session.platform.OnPresent([&](const Screen& screen, std::int64_t) { frames.push_back(screen); });
    session.Open(kPasswordPage).Down().Enter().Type("stare").Enter();
    ASSERT_FALSE(session.Run());
    ASSERT_GE(frames.size(), 2u);
    const Screen& message = frames[frames.size() - 2];
    EXPECT_EQ(message.RowText(10), "Stare heslo:");
    EXPECT_EQ(message.RowText(11), "Kvizomat Odhesleny!");
    EXPECT_EQ(message.At(1, 11).attribute.foreground, 10);
    ExpectNothingTypedVisible(message, {"stare"});
    ASSERT_EQ(session.platform.Delays().size(), 1u);
    EXPECT_EQ(session.platform.Delays()[0].durationMs, 700);
    EXPECT_EQ(Settings(), WithStoredPassword("0"));
    EXPECT_EQ(Trimmed(session.screen(), 1), "Zmeny: Farba - Text");
}

}  // namespace
}  // namespace kvizomat::setup
