// The curtain of a scene change: opening the form wipes the screen shut with lines of random lengths,
// the form then holds the screen covered for as long as the change takes, and EffectClose wipes it open
// again over the new scene, after which the form closes itself. A wipe lasts 2 / m_LineSpeed seconds of
// game time. The form logic on the root of the "SceneWaitForm" asset; its effect image draws the wipe
// with the "Custom/SceneWipe" shader from the length table and the effect time.
#pragma once

#include <chrono>

#include "engine/Ref.h"
#include "engine/render/Image.h"
#include "engine/ui/UIImage.h"
#include "game/shell/ISceneWaitForm.h"
#include "game/ui/BaseForm.h"

namespace GameMain {

class SceneWaitForm : public BaseForm, public ISceneWaitForm {
public:
    enum class WipeState { Shutting, Covered, Opening, Open };

    // The length table of `fadeLineCount` lines: fadeLineCount / 4 + 1 texels, each four lengths drawn
    // from [floor(min) * 100, floor(max) * 100) by a generator seeded with `seed`, over 100.
    static Engine::Image MakeRandomArray(int fadeLineCount, float minLineLength, float maxLineLength,
                                         unsigned seed);

    // The current wipe has finished.
    bool EffectFadeIsOver() const override { return m_NeedPause; }
    // Starts wiping open; when that ends the form closes at once.
    void EffectClose() override;

    // Where the curtain is: Covered from the end of the wipe shut until EffectClose; Open once the wipe
    // open has ended (the form is closing).
    WipeState State() const;
    // The lines' random lengths, four to a texel (red, green, blue, alpha), m_FadeLineCount / 4 + 1 wide.
    const Engine::Image& RandomArray() const { return m_Texture2D; }
    // 2 with the screen clear, 0 with it covered.
    float EffectTime() const { return m_IsOpen ? 2 - m_Time : m_Time; }

    std::string_view TypeName() const override { return "SceneWaitForm"; }

protected:
    void OnInit(Framework::UserData userData) override;
    void OnOpen(Framework::UserData userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    friend void RegisterGameUIComponents(Engine::TypeRegistry& types);

    class Stopwatch {
    public:
        void Start() { m_Started = std::chrono::steady_clock::now(); }
        void Stop() { m_Elapsed += std::chrono::steady_clock::now() - m_Started; }
        long long ElapsedMilliseconds() const {
            return std::chrono::duration_cast<std::chrono::milliseconds>(m_Elapsed).count();
        }

    private:
        std::chrono::steady_clock::time_point m_Started;
        std::chrono::steady_clock::duration m_Elapsed{};
    };

    // Fills the length table from a generator seeded with the wall clock's seconds.
    void SetEffectImageRandomArray();
    void UpdateMaterialTime();

    int m_FadeLineCount = 10;
    float m_MinLineLength = 0;
    float m_MaxLineLength = 1;
    float m_LineSpeed = 4;
    Engine::Ref<Engine::UIImage> m_EffectImage;
    Engine::Image m_Texture2D;
    bool m_IsOpen = false;
    bool m_NeedPause = false;
    float m_Time = 0;
    Stopwatch m_Stopwatch;
};

}  // namespace GameMain
