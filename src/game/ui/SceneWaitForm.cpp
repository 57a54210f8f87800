/*
 * Runs a wipe over a scene change by feeding the effect image's shader a table of random lengths
 * and a running time. OnInit builds the table; OnOpen hands it over and starts the shutting run,
 * which then holds until EffectClose starts the opening run, at whose end the form closes itself.
 * m_Time goes from 0 to 2 in both runs, m_IsOpen tells them apart, and m_NeedPause marks a run as
 * finished.
 */
#include "game/ui/SceneWaitForm.h"

#include <cmath>
#include <ctime>
#include <random>

#include "engine/Log.h"
#include "engine/render/ShaderProperty.h"
#include "game/ui/UIExtension.h"

namespace GameMain {

namespace {
struct WipeProperties {
    int RandomArrayTexture2D = Engine::ShaderProperty::Id("_RandomArrayTexture2D");
    int RandomArrayLength = Engine::ShaderProperty::Id("_RandomArrayLength");
    int EffectTime = Engine::ShaderProperty::Id("_EffectTime");
};

// The function-local static looks the ids up once, on first use rather than at program start.
const WipeProperties& Properties() {
    static const WipeProperties properties;
    return properties;
}

// Seeds the table with 0 to 60, so the same fields lead to at most 61 different tables.
int WallClockSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_sec;
}
}  // namespace

void SceneWaitForm::OnInit(Framework::UserData userData) {
    BaseForm::OnInit(userData);
    m_Stopwatch.Start();
    SetEffectImageRandomArray();
    m_Stopwatch.Stop();
    Engine::Log::Debug("切换场景界面OnInit时间:{0}ms!", m_Stopwatch.ElapsedMilliseconds());
}

Engine::Image SceneWaitForm::MakeRandomArray(int fadeLineCount, float minLineLength, float maxLineLength,
                                             unsigned seed) {
    // Each pixel holds four lengths, one per channel: 10 lines give 10 / 4 + 1 = 3 pixels. The
    // extra pixel covers the remainder and leaves one even for a count of zero or less.
    const int width = std::max(0, fadeLineCount) / 4 + 1;
    Engine::Image table = Engine::Image::Blank(width, 1);
    std::mt19937 random(seed);
    // Lengths are cut to whole numbers before scaling, so 0.5..1.5 draws from 0 to 99.
    const int lo = static_cast<int>(std::floor(minLineLength)) * 100;
    // The distribution includes both its ends, hence hi - 1 below: 1.0 to 3.0 draws 100 to 299,
    // which is 1.00 to 2.99 after the division.
    const int hi = static_cast<int>(std::floor(maxLineLength)) * 100;
    // An empty or upside-down range draws its low end rather than nothing.
    std::uniform_int_distribution<int> draw(lo, std::max(lo, hi - 1));
    for (int i = 0; i < width; ++i) {
        float lengths[4];
        for (float& length : lengths) length = static_cast<float>(draw(random)) / 100;
        table.Set(i, 0, {lengths[0], lengths[1], lengths[2], lengths[3]});
    }
    return table;
}

void SceneWaitForm::SetEffectImageRandomArray() {
    m_Texture2D = MakeRandomArray(m_FadeLineCount, m_MinLineLength, m_MaxLineLength,
                                  static_cast<unsigned>(WallClockSeconds()));
}

void SceneWaitForm::OnOpen(Framework::UserData userData) {
    m_Stopwatch.Start();
    BaseForm::OnOpen(userData);
    if (m_EffectImage) {
        Engine::UIMaterial& material = m_EffectImage->Material();
        material.SetTable(Properties().RandomArrayTexture2D, m_Texture2D);
        material.SetFloat(Properties().RandomArrayLength, static_cast<float>(m_FadeLineCount));
    }
    m_Time = 0;
    m_IsOpen = true;
    m_NeedPause = false;
    // Writes the starting time now, so the image does not keep the last run's end value until the
    // next update.
    UpdateMaterialTime();
    m_Stopwatch.Stop();
    Engine::Log::Debug("切换场景界面OnOpen时间:{0}ms!", m_Stopwatch.ElapsedMilliseconds());
}

void SceneWaitForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_NeedPause) return;
    if (m_Time >= 2) {
        m_NeedPause = true;
        // A step may overshoot, say to 2.3; pinning the time to 2 makes the last value written the
        // exact end of the run.
        m_Time = 2;
        UpdateMaterialTime();
        // Only the opening run closes the form, and without a fade. After the shutting run the
        // form stays up, covering the view.
        if (!m_IsOpen) Close(true);
        return;
    }
    UpdateMaterialTime();
    m_Time += elapseSeconds * m_LineSpeed;
}

// Called before the shutting run has ended, this cuts it short and begins the opening run from 0.
void SceneWaitForm::EffectClose() {
    m_Time = 0;
    m_IsOpen = false;
    m_NeedPause = false;
}

// m_IsOpen stands for the run begun by OnOpen, not for an open view: while it is true the wipe is
// Shutting or Covered, and after EffectClose it is Opening or Open.
SceneWaitForm::WipeState SceneWaitForm::State() const {
    if (m_IsOpen) return m_NeedPause ? WipeState::Covered : WipeState::Shutting;
    return m_NeedPause ? WipeState::Open : WipeState::Opening;
}

void SceneWaitForm::UpdateMaterialTime() {
    if (m_EffectImage) m_EffectImage->Material().SetFloat(Properties().EffectTime, EffectTime());
}

}  // namespace GameMain
