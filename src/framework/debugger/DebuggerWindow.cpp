#include "framework/debugger/DebuggerWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/Log.h"
#include "framework/debugger/Debugger.h"
#include "framework/log/LogRing.h"

namespace Framework {

namespace {

ImVec4 LevelColor(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::warn:
            return {1.0f, 0.8f, 0.3f, 1};
        case spdlog::level::err:
        case spdlog::level::critical:
            return {1.0f, 0.45f, 0.4f, 1};
        case spdlog::level::debug:
        case spdlog::level::trace:
            return {0.6f, 0.6f, 0.6f, 1};
        default:
            return {0.9f, 0.9f, 0.9f, 1};
    }
}

void DrawCost(const FrameCost& cost) {
    ImGui::Text("Draw calls %d, items %d", cost.DrawCalls, cost.Items);
    ImGui::Text("Step %.3f ms, %d bodies, %d contacts", static_cast<double>(cost.PhysicsStepMilliseconds),
                cost.Bodies, cost.Contacts);
    if (cost.Allocations && cost.GameAllocations)
        ImGui::Text("Allocations last frame %llu, game's %llu",
                    static_cast<unsigned long long>(*cost.Allocations),
                    static_cast<unsigned long long>(*cost.GameAllocations));
    else
        ImGui::TextDisabled("Allocations: not counted in this build");
}

void DrawLog(LogRing& log) {
    ImGui::BeginChild("log", ImVec2(0, 0), true, ImGuiWindowFlags_HorizontalScrollbar);
    log.ForEach([](spdlog::level::level_enum level, std::string_view text) {
        ImGui::PushStyleColor(ImGuiCol_Text, LevelColor(level));
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
        ImGui::PopStyleColor();
    });
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);  // follow new lines
    ImGui::EndChild();
}

// What the log shows: Latin text, punctuation, arrows and the shapes the forms use, then the Chinese
// characters, their punctuation and full-width forms. A face rasterises only the characters it has, so
// the cut Chinese face costs a few hundred glyphs, not the whole range.
constexpr ImWchar LatinRanges[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0x2190, 0x21FF, 0x2500, 0x27BF, 0};
constexpr ImWchar ChineseRanges[] = {0x3000, 0x30FF, 0x4E00, 0x9FFF, 0xFF00, 0xFFEF, 0};

}  // namespace

std::unique_ptr<DebuggerWindow> DebuggerWindow::Create(SDL_Window* window, void* glContext,
                                                       std::string latinFace, std::string chineseFace) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // nothing written beside the game
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init("#version 300 es")) {
        Engine::Log::Error("The debugger window cannot start on this GL context.");
        ImGui::DestroyContext();
        return nullptr;
    }
    return std::unique_ptr<DebuggerWindow>(new DebuggerWindow(std::move(latinFace), std::move(chineseFace)));
}

void DebuggerWindow::LoadFonts() {
    if (m_FontsLoaded) return;
    m_FontsLoaded = true;
    ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    ImFontConfig config;
    if (m_LatinFace.empty() ||
        !fonts.AddFontFromFileTTF(m_LatinFace.c_str(), FontPixels, &config, LatinRanges))
        fonts.AddFontDefault();
    config.MergeMode = true;
    if (!m_ChineseFace.empty() &&
        !fonts.AddFontFromFileTTF(m_ChineseFace.c_str(), FontPixels, &config, ChineseRanges))
        Engine::Log::Warning("The debugger window cannot read '{0}'; Chinese text shows as '?'.",
                             m_ChineseFace);
}

DebuggerWindow::~DebuggerWindow() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebuggerWindow::HandleEvent(const SDL_Event& event, const Debugger& state) {
    if (!state.IsOpen()) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        // ImGui learns where the mouse is only at its next frame, so a press that follows a move out of
        // the window in the same batch of events would still look like its own: ask where it lands.
        case SDL_MOUSEBUTTONDOWN:
            return m_Area.Contains({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void DebuggerWindow::Draw(Debugger& state, LogRing* log, const std::string& procedure) {
    if (!state.IsOpen()) return;
    LoadFonts();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 420), ImGuiCond_FirstUseEver);
    const bool expanded = ImGui::Begin("Debugger");
    const ImVec2 position = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    m_Area = {position.x, position.y, size.x, size.y};
    if (expanded) {
        ImGui::Text("Frame %.2f ms (%.0f fps)", state.AverageFrameMilliseconds(),
                    state.AverageFrameMilliseconds() > 0 ? 1000.0f / state.AverageFrameMilliseconds() : 0.0f);
        ImGui::PlotLines("##frames", state.FrameTimes().data(), static_cast<int>(state.FrameTimes().size()),
                         static_cast<int>(state.NextFrameSlot()), nullptr, 0.0f, 40.0f, ImVec2(-1, 40));
        DrawCost(state.Cost());
        ImGui::Text("Procedure: %s", procedure.empty() ? "(none)" : procedure.c_str());
        ImGui::Checkbox("Physics debug drawing", state.PhysicsDebugDrawSwitch());
        ImGui::Separator();
        if (log) DrawLog(*log);
    }
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // The packaged backend is built for desktop GL and asks an ES context for state it does not have
    // (polygon mode, primitive restart): GL_INVALID_ENUM on every draw, harmless, and not the game's.
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace Framework
