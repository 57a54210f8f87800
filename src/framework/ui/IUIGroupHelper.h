// What a form group's drawing band is set through: the game gives each group a helper component that
// turns the group's depth into a canvas sorting order. Owned by the group's object.
#pragma once

namespace Framework {

class IUIGroupHelper {
public:
    virtual ~IUIGroupHelper() = default;
    virtual void SetDepth(int depth) = 0;
};

}  // namespace Framework
