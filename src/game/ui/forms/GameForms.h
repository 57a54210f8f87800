// Teaches form and cell files the menu, chapter list and in-game forms: "MainForm" (m_Animator),
// "ChapterForm" (m_ScrollList), "ChapterItem" (its title, background and slot fields), "GameForm"
// (m_LevelText, m_TestNext) and "CoinView" (m_Text). Call once per registry before any form is built;
// the files also use the UI toolkit's types and "Animator".
#pragma once

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

void RegisterGameForms(Engine::TypeRegistry& types);

}  // namespace GameMain
