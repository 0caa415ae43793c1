// The limit the programs' start-up is held against: ncursesw set up the way
// the programs set it up (raw keys, colours, the white-on-black pairs) and
// one screen of 80x25 drawn in colour, then a wait for a key or a signal.
#include <clocale>

#include <curses.h>

int main() {
    std::setlocale(LC_ALL, "");
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        return 1;
    }
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    init_pair(1, COLOR_WHITE, COLOR_BLUE);
    init_pair(2, COLOR_YELLOW, COLOR_BLACK);
    attron(COLOR_PAIR(1) | A_BOLD);
    mvaddstr(0, 0, "                              Prva obrazovka                                    ");
    attrset(COLOR_PAIR(2));
    for (int row = 2; row < 25; ++row) {
        mvaddstr(row, 0, "Riadok textu prvej obrazovky, ako ho kresli program, so znakmi a farbou.");
    }
    refresh();
    getch();
    endwin();
    delscreen(screen);
    return 0;
}
