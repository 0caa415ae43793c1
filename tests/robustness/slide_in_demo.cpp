// The game's slide-in on the real terminal, without end: yellow on blue
// with sound on, so that a signal in the middle of it finds a coloured
// screen, a sounding speaker and a pending delay. "READY" on row 1 says
// that it runs.
#include "common/console/console.h"
#include "common/console/random.h"
#include "common/console/terminal/terminal.h"
#include "game/context.h"
#include "game/kit.h"

int main() {
    return kvizomat::RunOnTerminal("slide_in_demo", [](kvizomat::Console& console) {
        kvizomat::SeededRandom random;
        kvizomat::game::GameContext context(console, random);
        context.settings.sound = kvizomat::kSettingOn;
        console.MoveCursor(1, 1);
        console.Write("READY");
        console.SetTextColor(14);
        console.SetBackground(1);
        for (;;) {
            console.MoveCursor(1, 5);
            kvizomat::game::SlideInText(context, "Kolko mesiacov ma planeta Mars? A toto je dlhy riadok textu.", 1);
            console.MoveCursor(1, 5);
            console.ClearToEndOfRow();
        }
    });
}
