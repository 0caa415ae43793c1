// The question editor's entry point.
#include "editor/editor.h"

namespace kvizomat::editor {

void RunEditor(Console& console) {
    console.ClearScreen();
    console.Write("otazky: work in progress. Press a key.");
    console.ReadKey();
}

}  // namespace kvizomat::editor
