// Names of shader properties ("_Clip", "_EffectTime") turned into small integer ids, looked up once and
// kept (a class-wide id per property). The table lives for the whole run; ids never change.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

class ShaderProperty {
public:
    // The id of `name`, the same every time it is asked for.
    static int Id(std::string_view name);
    static const std::string& Name(int id);
};

}  // namespace Engine
