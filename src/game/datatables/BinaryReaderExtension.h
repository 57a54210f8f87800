// Binary readers of the compound cell types (colours, vectors, quaternions, rectangles, date-times),
// built on the primitive reads of Framework::BinaryReader. Stateless.
#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

#include "engine/Math.h"
#include "framework/datatable/BinaryReader.h"
#include "game/datatables/Color32.h"

namespace GameMain {

// 100-nanosecond ticks, the unit of a table's date-time field.
using DateTimeTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, DateTimeTicks>;

class BinaryReaderExtension {
public:
    // Four bytes: red, green, blue, alpha.
    static Color32 ReadColor32(Framework::BinaryReader& reader);
    // Four singles each.
    static Engine::Color ReadColor(Framework::BinaryReader& reader);
    static Engine::Quat ReadQuaternion(Framework::BinaryReader& reader);
    static Engine::Rect ReadRect(Framework::BinaryReader& reader);
    static Engine::Vec4 ReadVector4(Framework::BinaryReader& reader);
    static Engine::Vec2 ReadVector2(Framework::BinaryReader& reader);
    static Engine::Vec3 ReadVector3(Framework::BinaryReader& reader);
    // A 64-bit count of ticks since the start of year 1; throws outside years 1 ... 9999.
    static DateTime ReadDateTime(Framework::BinaryReader& reader);
};

}  // namespace GameMain
