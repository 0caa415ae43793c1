// Placeholder until the question files land.
#include "game/question_files.h"

#include <stdexcept>

namespace kvizomat::game {

void SelectQuestionFile(GameContext&) { throw std::logic_error("SelectQuestionFile is not built yet"); }
void LoadFileQuestion(GameContext&, std::string_view) { throw std::logic_error("LoadFileQuestion is not built yet"); }

}  // namespace kvizomat::game
