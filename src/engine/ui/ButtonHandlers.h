// The click handlers an object offers to the buttons below it, by name ("OnClickPlayButton"); a button
// calls the first handler of its name found on its own object or the nearest ancestor. The table is owned
// by the component that offers it (a form, a list cell); fill it once, when that component starts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

class ButtonHandlers {
public:
    // A handler of that name replaces an earlier one.
    void Add(std::string name, std::function<void()> handler);
    // A handler that receives the button's authored argument (a slot number, an id).
    void AddWithArgument(std::string name, std::function<void(int)> handler);
    bool Has(std::string_view name) const;
    // False when no handler has that name.
    bool Call(std::string_view name, int argument) const;

private:
    struct Entry {
        std::string Name;
        std::function<void(int)> Handler;
    };
    std::vector<Entry> m_Entries;
};

// Implemented by components that offer click handlers.
class IButtonHandlerOwner {
public:
    virtual ~IButtonHandlerOwner() = default;
    virtual const ButtonHandlers& ClickHandlers() const = 0;

    // Calls the handler of that name nearest to `from` (itself first, then its ancestors); false when none.
    static bool Dispatch(const SceneObject& from, std::string_view name, int argument);
};

}  // namespace Engine
