// Placeholder until the question screen lands.
#include "game/question_screen.h"

#include <stdexcept>

namespace kvizomat::game {

void DrawInfoColumn(GameContext&) { throw std::logic_error("DrawInfoColumn is not built yet"); }
void AskAnswer(GameContext&) { throw std::logic_error("AskAnswer is not built yet"); }
void JudgeAnswer(GameContext&) { throw std::logic_error("JudgeAnswer is not built yet"); }
void MarkingMessage(GameContext&) { throw std::logic_error("MarkingMessage is not built yet"); }
void ComputeCorrectLetter(GameContext&) { throw std::logic_error("ComputeCorrectLetter is not built yet"); }

}  // namespace kvizomat::game
