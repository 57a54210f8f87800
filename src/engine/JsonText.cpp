#include "engine/JsonText.h"

#include <string>

namespace Engine {

nlohmann::json JsonText::Parse(std::string_view text, bool allowComments) {
    using Json = nlohmann::json;
    // depth counts the containers around the one starting, so the outermost starts at 0.
    const Json::parser_callback_t limit = [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= MaxDepth) {
            throw Json::parse_error::create(
                101, 0, "arrays and objects nest deeper than " + std::to_string(MaxDepth), nullptr);
        }
        return true;
    };
    return Json::parse(text.begin(), text.end(), limit, true, allowComments);
}

}  // namespace Engine
