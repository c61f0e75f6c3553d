/*
 * Turns the XML of one food into a JarFood in a single forward pass. JarFood::parse builds a
 * FoodXml over the bytes and calls read, which fills the result as start tags come by. Its helpers
 * attribute and number fetch values from the tag the reader stands on, and fail turns a problem
 * into an ImportError with the entry and the reader's current line. Elements other than food,
 * measure and nutrient are passed over, and nesting is not checked.
 */
#include "JarFood.h"

#include "ImportError.h"
#include "JarNutrients.h"
#include "Numbers.h"

#include <QXmlStreamReader>

#include <unordered_set>

namespace importer {

namespace {

class FoodXml final {
public:
    // Neither the entry name nor the bytes are copied, so both must outlive this object; parse
    // keeps to that by using it as a temporary within one expression.
    FoodXml(const std::string& entry, const std::string& bytes)
        : m_entry(entry)
        , m_xml(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw ImportError(m_entry, static_cast<std::size_t>(m_xml.lineNumber()), what);
    }

    std::string attribute(std::string_view element, const char* name) const {
        const auto attributes = m_xml.attributes();
        if (!attributes.hasAttribute(QLatin1String(name)))
            fail("<" + std::string(element) + "> has no " + name + " attribute");
        return attributes.value(QLatin1String(name)).toString().toStdString();
    }

    double number(std::string_view element, const char* name) const {
        const std::string text = attribute(element, name);
        const auto value = parseNumber(text);
        if (!value)
            fail("<" + std::string(element) + "> has " + name + "=\"" + text + "\", not a number");
        return *value;
    }

    JarFood read() {
        JarFood food;
        bool seenFood = false;
        std::unordered_set<int> nutrients;
        while (!m_xml.atEnd()) {
            if (m_xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto element = m_xml.name();
            if (element == QLatin1String("food")) {
                if (seenFood)
                    fail("a second <food> element");
                seenFood = true;
                const std::string uid = attribute("food", "uid");
                const auto code = parseCode(uid);
                if (!code)
                    fail("<food> has uid=\"" + uid + "\", not a food code");
                food.code = *code;
                food.name = attribute("food", "name");
            } else if (element == QLatin1String("measure")) {
                const double grams = number("measure", "grams");
                // Written as a negation so that a NaN, which compares false with everything, would
                // be refused along with 0 and negative weights.
                if (!(grams > 0))
                    fail("<measure> has grams=\"" + attribute("measure", "grams") +
                         "\", not a weight above 0");
                food.portions.push_back({number("measure", "amount"), attribute("measure", "name"), grams});
            } else if (element == QLatin1String("nutrient")) {
                const std::string name = attribute("nutrient", "name");
                const JarNutrient* nutrient = findJarNutrient(name);
                if (!nutrient)
                    fail("unknown nutrient \"" + name + "\"");
                // Keyed by the code from the nutrient table, not by the XML name; insert reports
                // false for a code this food already has.
                if (!nutrients.insert(nutrient->code).second)
                    fail("nutrient \"" + name + "\" is given twice");
                food.values.emplace_back(nutrient->code, number("nutrient", "amount"));
            }
        }
        // atEnd is also true after a parse error, so broken XML ends the loop too. Checking this
        // before seenFood reports a file that breaks ahead of its food element as malformed.
        if (m_xml.hasError())
            fail("malformed XML: " + m_xml.errorString().toStdString());
        if (!seenFood)
            fail("no <food> element");
        return food;
    }

private:
    const std::string& m_entry;
    QXmlStreamReader m_xml;
};

} // namespace

JarFood JarFood::parse(const std::string& entry, const std::string& bytes) {
    return FoodXml(entry, bytes).read();
}

} // namespace importer
