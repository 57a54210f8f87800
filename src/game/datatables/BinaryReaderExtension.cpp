/*
 * Decodes compound table cells by taking their parts from the reader one after another. Each call
 * moves the reader past what it consumed, so the order of the reads is the stored layout and must
 * not change. The types made of four singles share ReadVector4, and ReadVector3 builds on
 * ReadVector2.
 */
#include "game/datatables/BinaryReaderExtension.h"

#include <fmt/format.h>

#include "framework/datatable/DataTableException.h"

namespace GameMain {

namespace {

// Ticks from the start of year 1 to the start of 1970, and to the end of year 9999.
constexpr std::int64_t TicksAtUnixEpoch = 621'355'968'000'000'000;
constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

}  // namespace

Color32 BinaryReaderExtension::ReadColor32(Framework::BinaryReader& reader) {
    Color32 color;
    color.r = reader.ReadByte();
    color.g = reader.ReadByte();
    color.b = reader.ReadByte();
    color.a = reader.ReadByte();
    return color;
}

Engine::Color BinaryReaderExtension::ReadColor(Framework::BinaryReader& reader) {
    Engine::Vec4 v = ReadVector4(reader);
    return {v.x, v.y, v.z, v.w};
}

Engine::Quat BinaryReaderExtension::ReadQuaternion(Framework::BinaryReader& reader) {
    Engine::Vec4 v = ReadVector4(reader);
    return {v.x, v.y, v.z, v.w};
}

Engine::Rect BinaryReaderExtension::ReadRect(Framework::BinaryReader& reader) {
    Engine::Vec4 v = ReadVector4(reader);
    return {v.x, v.y, v.z, v.w};
}

Engine::Vec4 BinaryReaderExtension::ReadVector4(Framework::BinaryReader& reader) {
    Engine::Vec4 v;
    v.x = reader.ReadSingle();
    v.y = reader.ReadSingle();
    v.z = reader.ReadSingle();
    v.w = reader.ReadSingle();
    return v;
}

Engine::Vec2 BinaryReaderExtension::ReadVector2(Framework::BinaryReader& reader) {
    Engine::Vec2 v;
    v.x = reader.ReadSingle();
    v.y = reader.ReadSingle();
    return v;
}

Engine::Vec3 BinaryReaderExtension::ReadVector3(Framework::BinaryReader& reader) {
    Engine::Vec2 xy = ReadVector2(reader);
    // The first two singles are already consumed by ReadVector2, so the next one in the stream is
    // z.
    return {xy.x, xy.y, reader.ReadSingle()};
}

DateTime BinaryReaderExtension::ReadDateTime(Framework::BinaryReader& reader) {
    std::int64_t ticks = reader.ReadInt64();
    // Checked before the subtraction below, which could overflow on a very negative count.
    if (ticks < 0 || ticks > MaxTicks) {
        throw Framework::DataTableException(fmt::format("date-time ticks {0} are out of range.", ticks));
    }
    // Moves the origin from year 1 to 1970: a count 10'000'000 above TicksAtUnixEpoch becomes one
    // second past the epoch. Earlier dates give negative values.
    return DateTime(DateTimeTicks(ticks - TicksAtUnixEpoch));
}

}  // namespace GameMain
