// One chapter card of the chapter list: the chapter's title and its four level slots, each shown as
// passed, as the next level to play, or locked, from the saved progress each time the list fills the card.
// A slot's button starts its level; a tapped lock shakes with a sound. The component on the root of the
// "UI/UIItems/ChapterItem" cell.
#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/ui/ButtonHandlers.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/ui/forms/ImageLook.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class DRChapter;

class ChapterItem final : public Engine::Component,
                          public Engine::IScrollCell,
                          public Engine::IButtonHandlerOwner {
public:
    static constexpr int LevelsPerChapter = 4;
    // A tapped lock swings to and fro, dying away, over this time.
    static constexpr float ShakeSeconds = 0.45f;
    static constexpr float ShakeDegrees = 14;

    // The chapter of a level: chapter c holds levels 4c - 3 to 4c.
    static int ChapterOfLevel(int level);

    // Shows chapter index + 1 (index counted from 0).
    void ScrollCellIndex(int index) override;
    // Publishes GoToLevelEventArgs for slot `id` (counted from 1) of this card's chapter, with no sender.
    void OnClickLevelItem(int id);
    // Shakes the lock of slot `id` (counted from 1) and plays the m_LockedSound row of the UI sounds.
    void OnClickLockedItem(int id);

    int SelfChapter() const { return m_SelfChapter; }
    int CurrentChapter() const { return m_CurrentChapter; }
    int CurrentLevel() const { return m_CurrentLevel; }

    const Engine::ButtonHandlers& ClickHandlers() const override { return m_Handlers; }

    std::string_view TypeName() const override { return "ChapterItem"; }

protected:
    void OnCreate() override;

private:
    friend void RegisterGameForms(Engine::TypeRegistry& types);

    // The slots every slot array has.
    int SlotCount() const;
    void ShowReachable(bool reachable);
    void ShowOpenSlot(int slot, const DRChapter& row, const ImageLook& background);
    void ShowLockedSlot(int slot);
    static const DRChapter* FindChapter(int id);

    Engine::Ref<Engine::Text> m_TitleText;
    Engine::Ref<Engine::UIImage> m_TitleImage;
    ImageLook m_UnlockedTitle;
    ImageLook m_LockedTitle;
    Engine::Ref<Engine::UIImage> m_BgImage;
    ImageLook m_UnlockedBg;
    ImageLook m_LockedBg;
    std::vector<Engine::Ref<Engine::Text>> m_LevelTexts;
    std::vector<Engine::Ref<Engine::UIImage>> m_LevelImages;
    ImageLook m_CurLevelBg;
    ImageLook m_PassedLevelBg;
    std::vector<Engine::Ref<Engine::SceneObject>> m_UnlockedItems;
    std::vector<Engine::Ref<Engine::SceneObject>> m_LockedItems;
    int m_LockedSound = 0;
    int m_CurrentChapter = 0;
    int m_CurrentLevel = 0;
    int m_SelfChapter = 0;

    Engine::ButtonHandlers m_Handlers;
};

}  // namespace GameMain
