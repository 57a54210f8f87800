/*
 * Binds the type and field names used in form and cell files to C++ classes and their members.
 * Each Register call names one type, and the Field calls chained to it pair a file key with a
 * member pointer. Private members such as MainForm::m_Animator can be named here because their
 * class declares this function a friend. Members filled at run time are left out, so their classes
 * must set them before use.
 */
#include "game/ui/forms/GameForms.h"

#include "engine/TypeRegistry.h"
#include "game/ui/forms/ChapterForm.h"
#include "game/ui/forms/ChapterItem.h"
#include "game/ui/forms/CoinView.h"
#include "game/ui/forms/GameForm.h"
#include "game/ui/forms/MainForm.h"
#include "game/ui/forms/QuitForm.h"
#include "game/ui/forms/RoleForm.h"
#include "game/ui/forms/RoleFormSprites.h"
#include "game/ui/forms/RoleItem.h"
#include "game/ui/forms/SoundToggle.h"
#include "game/ui/forms/StoryForm.h"
#include "game/ui/forms/StoryTurnPageEvent.h"

namespace GameMain {

// The strings are the contract with the authored files: renaming a member needs only its pointer
// changed here, while changing a string also means changing the files that use it.
void RegisterGameForms(Engine::TypeRegistry& types) {
    // m_LinkOpener is not a field: it is a function, set through SetLinkOpener or filled with the
    // default in OnInit.
    types.Register<MainForm>("MainForm")
        .Field("m_Animator", &MainForm::m_Animator)
        .Field("m_SaveNotice", &MainForm::m_SaveNotice);
    types.Register<ChapterForm>("ChapterForm").Field("m_ScrollList", &ChapterForm::m_ScrollList);
    types.Register<ChapterItem>("ChapterItem")
        .Field("m_TitleText", &ChapterItem::m_TitleText)
        .Field("m_TitleImage", &ChapterItem::m_TitleImage)
        .Field("m_UnlockedTitle", &ChapterItem::m_UnlockedTitle)
        .Field("m_LockedTitle", &ChapterItem::m_LockedTitle)
        .Field("m_BgImage", &ChapterItem::m_BgImage)
        .Field("m_UnlockedBg", &ChapterItem::m_UnlockedBg)
        .Field("m_LockedBg", &ChapterItem::m_LockedBg)
        .Field("m_LevelTexts", &ChapterItem::m_LevelTexts)
        .Field("m_LevelImages", &ChapterItem::m_LevelImages)
        .Field("m_CurLevelBg", &ChapterItem::m_CurLevelBg)
        .Field("m_PassedLevelBg", &ChapterItem::m_PassedLevelBg)
        .Field("m_UnlockedItems", &ChapterItem::m_UnlockedItems)
        .Field("m_LockedItems", &ChapterItem::m_LockedItems)
        .Field("m_LockedSound", &ChapterItem::m_LockedSound);
    types.Register<GameForm>("GameForm")
        .Field("m_LevelText", &GameForm::m_LevelText)
        .Field("m_TestNext", &GameForm::m_TestNext);
    // m_ShowCoin is left out because OnEnable reads it from the purse each time the counter
    // becomes active.
    types.Register<CoinView>("CoinView").Field("m_Text", &CoinView::m_Text);
    types.Register<SoundToggle>("SoundToggle")
        .Field("m_Groups", &SoundToggle::m_Groups)
        .Field("m_Background", &SoundToggle::m_Background)
        .Field("m_OnLook", &SoundToggle::m_OnLook)
        .Field("m_OffLook", &SoundToggle::m_OffLook)
        .Field("m_OffMark", &SoundToggle::m_OffMark)
        .Field("m_OnSound", &SoundToggle::m_OnSound);
    types.Register<RoleForm>("RoleForm")
        .Field("m_ScrollList", &RoleForm::m_ScrollList)
        .Field("m_RoleFormSprites", &RoleForm::m_RoleFormSprites);
    // The order of m_RoleSprites matters: a card takes the entry at its row's Image minus 1, so
    // inserting a picture in the middle shifts the later skins. The two bases are ImageLook
    // values, read by the codec in ImageLook.cpp.
    types.Register<RoleFormSprites>("RoleFormSprites")
        .Field("m_RoleSprites", &RoleFormSprites::m_RoleSprites)
        .Field("m_BaseSpriteShinning", &RoleFormSprites::m_BaseSpriteShinning)
        .Field("m_BaseSpriteGray", &RoleFormSprites::m_BaseSpriteGray);
    // m_RoleForm and m_Id are absent on purpose: ScrollCellIndex finds the form among the cell's
    // parents and works out the id from the index.
    types.Register<RoleItem>("RoleItem")
        .Field("m_RoleImage", &RoleItem::m_RoleImage)
        .Field("m_RoleText", &RoleItem::m_RoleText)
        .Field("m_BaseImage", &RoleItem::m_BaseImage)
        .Field("m_FrameObj", &RoleItem::m_FrameObj)
        .Field("m_MaskObj", &RoleItem::m_MaskObj)
        .Field("m_Button", &RoleItem::m_Button)
        .Field("m_CoinButtonObj", &RoleItem::m_CoinButtonObj)
        .Field("m_PriceText", &RoleItem::m_PriceText);
    types.Register<StoryForm>("StoryForm")
        .Field("m_TitleText", &StoryForm::m_TitleText)
        .Field("m_ContentText", &StoryForm::m_ContentText)
        .Field("m_PageText", &StoryForm::m_PageText)
        .Field("m_LeftButton", &StoryForm::m_LeftButton)
        .Field("m_RightButton", &StoryForm::m_RightButton)
        .Field("m_TurnPageObj", &StoryForm::m_TurnPageObj)
        .Field("m_Animator", &StoryForm::m_Animator)
        .Field("m_TurnPageEvent", &StoryForm::m_TurnPageEvent)
        .Field("m_TurnTitleText", &StoryForm::m_TurnTitleText)
        .Field("m_TurnContentText", &StoryForm::m_TurnContentText)
        .Field("m_TurnPageText", &StoryForm::m_TurnPageText);
    types.Register<StoryTurnPageEvent>("StoryTurnPageEvent");
    // QuitForm adds no fields of its own; its buttons reach it through the handler names it adds
    // in OnInit.
    types.Register<QuitForm>("QuitForm");
}

}  // namespace GameMain
