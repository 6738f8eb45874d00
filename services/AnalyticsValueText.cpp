#include "services/AnalyticsValueText.h"

#include "engine/files/XmlValueText.h"

std::string CAnalyticsValueText::Int(int value) {
    return std::to_string(value);
}

std::string CAnalyticsValueText::Float(float value) {
    // The XML records use the same shortest form, with a fallback for standard libraries
    // that lack floating-point <charconv>.
    return engine::xml_text::FormatFloat(value);
}
