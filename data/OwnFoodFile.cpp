/*
 * Writes the own foods as CSV text and reads such text back, food by food. Writing escapes a
 * portion's name first and then quotes the whole field for CSV; reading undoes these in the
 * opposite order, records splitting the fields and portionsOf the portions within one. The header
 * ties the two directions together: its nutrient columns are built by the same function that
 * import compares them with. Import keeps going after a bad row, gathering the reasons in the
 * result, but a wrong header stops it before anything is saved.
 */
#include "OwnFoodFile.h"

#include "Connection.h"
#include "Error.h"
#include "OwnFoods.h"
#include "Value.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace data {

namespace {

const std::string NameHeader = "Name";
const std::string PortionsHeader = "Portions";

// Gives "Protein (g)" for a nutrient named Protein with the unit g. Import compares this text, so
// a change here makes files written earlier lose their columns.
std::string header(const NutrientUnit& nutrient) {
    return nutrient.name + " (" + nutrient.unit + ")";
}

// The characters pass as unsigned char because std::tolower is undefined for negative values,
// which the bytes of non-ASCII letters can be where char is signed.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Quotes only where a comma, quote or line break requires it, doubling the quotes inside: 5" pie
// becomes "5"" pie".
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

bool startsLikeAFormula(std::string_view text) {
    return !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
}

// Puts a '\' before the characters that portionsOf reads as marks, so a portion named "a=b" of 20
// g is written "a\=b=20" and splits at the second '='.
std::string escaped(const std::string& portion) {
    std::string text;
    for (const char c : portion) {
        if (c == ';' || c == '=' || c == '\\')
            text += '\\';
        text += c;
    }
    return text;
}

// The records of a CSV text, each with the line it begins on.
struct Record {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

std::vector<Record> records(std::string_view text) {
    // A UTF-8 byte order mark would otherwise become part of the first header field, which would
    // then not equal "Name".
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<Record> rows;
    std::size_t line = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        // The line is noted before the record is read, since a quoted field may run over several
        // lines and messages should name the first.
        Record record{line, {}};
        std::string field;
        bool quoted = false;
        bool endOfRecord = false;
        while (at < text.size() && !endOfRecord) {
            const char c = text[at++];
            if (quoted) {
                // Inside quotes a doubled quote stands for one; the pair must be tested before the
                // single quote that ends the quoted part.
                if (c == '"' && at < text.size() && text[at] == '"') {
                    field += '"';
                    ++at;
                } else if (c == '"') {
                    quoted = false;
                } else {
                    if (c == '\n')
                        ++line;
                    field += c;
                }
            } else if (c == '"' && field.empty()) {
                quoted = true;
            } else if (c == ',') {
                record.fields.push_back(std::move(field));
                // A moved-from string has no promised contents, so it is cleared before the next
                // field.
                field.clear();
            } else if (c == '\r' || c == '\n') {
                // CRLF counts as one line end; a lone CR or LF is accepted too.
                if (c == '\r' && at < text.size() && text[at] == '\n')
                    ++at;
                ++line;
                endOfRecord = true;
            } else {
                field += c;
            }
        }
        // The last field has no comma after it, so it is added here. This also gives "a," its
        // empty second field, and ends a last record that has no line break.
        record.fields.push_back(std::move(field));
        // An empty line reads as one empty field and is left out, though it still counted in the
        // line numbers.
        const bool blank = record.fields.size() == 1 && record.fields.front().empty();
        if (!blank)
            rows.push_back(std::move(record));
    }
    return rows;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Splits "1 slice=35;1 cup=244" into two portions of 35 g and 244 g. The characters go to the name
// until the first bare '=', then to the grams until a bare ';'. The line serves only the error
// messages.
std::vector<OwnPortion> portionsOf(const std::string& text, std::size_t line) {
    std::vector<OwnPortion> portions;
    std::string name;
    std::string grams;
    bool inGrams = false;
    const auto finish = [&] {
        // A piece with neither name nor weight is passed over, so an empty field gives no portions
        // and a ';' at the end does no harm.
        if (trimmed(name).empty() && trimmed(grams).empty())
            return;
        const std::optional<double> weight = parseNumber(trimmed(grams));
        if (!inGrams || !weight)
            throw Error("Line " + std::to_string(line) + ": the portion \"" + trimmed(name) +
                        "\" has no weight in grams after '='.");
        portions.push_back({trimmed(name), *weight});
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The character after a '\' is taken as it is, before it can be read as a mark. A '\' at
        // the very end has nothing to escape and is kept.
        if (c == '\\' && i + 1 < text.size()) {
            (inGrams ? grams : name) += text[++i];
        } else if (c == '=' && !inGrams) {
            inGrams = true;
        } else if (c == ';') {
            finish();
            name.clear();
            grams.clear();
            inGrams = false;
        } else {
            (inGrams ? grams : name) += c;
        }
    }
    // The last portion has no ';' after it, so it is finished here.
    finish();
    return portions;
}

} // namespace

std::string ownFoodFile(Connection& connection) {
    const std::vector<NutrientUnit> nutrients = nutrientUnits(connection);
    std::string file = csvField(NameHeader) + "," + csvField(PortionsHeader);
    for (const NutrientUnit& nutrient : nutrients)
        file += "," + csvField(header(nutrient));
    file += "\r\n";
    Statement foods =
        connection.prepare("SELECT Own_food.FD_C FROM Own_food JOIN Food_nam ON Food_nam.FD_C = "
                           "Own_food.FD_C ORDER BY Food_nam.FD_NM_E, Own_food.FD_C");
    while (foods.step()) {
        const OwnFood food = readOwnFood(connection, foods.column(0).toInteger());
        std::string portions;
        for (const OwnPortion& portion : food.portions)
            portions +=
                (portions.empty() ? "" : ";") + escaped(portion.name) + "=" + numberText(portion.grams);
        file +=
            csvField(startsLikeAFormula(food.name) ? "'" + food.name : food.name) + "," + csvField(portions);
        for (const NutrientUnit& nutrient : nutrients) {
            file += ",";
            // A nutrient without a value leaves its field empty, which keeps unknown apart from 0
            // and the later columns in place.
            for (const OwnValue& value : food.values)
                if (value.nutrient == nutrient.code)
                    file += numberText(value.amount);
        }
        file += "\r\n";
    }
    return file;
}

OwnFoodImport importOwnFoods(Connection& connection, std::string_view file) {
    OwnFoodImport result;
    const std::vector<Record> rows = records(file);
    // Spaces around the two fixed headers are allowed, but their letter case must match, unlike
    // that of the nutrient columns.
    if (rows.empty() || rows.front().fields.size() < 2 || trimmed(rows.front().fields[0]) != NameHeader ||
        trimmed(rows.front().fields[1]) != PortionsHeader)
        throw Error(
            "The file is no file of own foods: its first line must be the header \"Name,Portions,...\".");
    const std::vector<NutrientUnit> nutrients = nutrientUnits(connection);
    // The nutrient of each column after the name and portions, or none.
    std::vector<std::optional<NutrientUnit>> columns;
    for (std::size_t i = 2; i < rows.front().fields.size(); ++i) {
        const std::string wanted = lower(trimmed(rows.front().fields[i]));
        const auto found =
            std::find_if(nutrients.begin(), nutrients.end(),
                         [&](const NutrientUnit& nutrient) { return lower(header(nutrient)) == wanted; });
        if (found == nutrients.end()) {
            // An unknown column keeps an empty place, so that columns[i - 2] still belongs to
            // field i of each row.
            columns.emplace_back();
            result.refused.push_back("Line 1: this database has no nutrient \"" +
                                     trimmed(rows.front().fields[i]) + "\"; its values are left out.");
        } else {
            columns.emplace_back(*found);
        }
    }
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const Record& row = rows[r];
        const std::string where = "Line " + std::to_string(row.line) + ": ";
        try {
            // Besides refusing the row, this keeps columns[i - 2] below within range. A row
            // shorter than the header is accepted, its missing values staying unknown.
            if (row.fields.size() > columns.size() + 2)
                throw Error(where + "it has " + std::to_string(row.fields.size()) + " fields, the header " +
                            std::to_string(columns.size() + 2) + ".");
            OwnFood food;
            food.name = trimmed(row.fields[0]);
            // The apostrophe goes only when a formula character follows: "'=x" becomes "=x", while
            // "'n" keeps its own.
            if (food.name.size() > 1 && food.name.front() == '\'' && startsLikeAFormula(food.name.substr(1)))
                food.name.erase(0, 1);
            if (row.fields.size() > 1)
                food.portions = portionsOf(row.fields[1], row.line);
            for (std::size_t i = 2; i < row.fields.size(); ++i) {
                const std::string text = trimmed(row.fields[i]);
                if (text.empty() || !columns[i - 2])
                    continue;
                const std::optional<double> amount = parseNumber(text);
                if (!amount)
                    throw Error(where + "the value of " + columns[i - 2]->name + " is not a number: \"" +
                                text + "\".");
                food.values.push_back({columns[i - 2]->code, *amount});
            }
            // Each save commits by itself, so the foods saved earlier stay when a later row fails,
            // and a second row with the same name is refused against the first.
            saveOwnFood(connection, food);
            ++result.imported;
        } catch (const Error& error) {
            const std::string why = error.what();
            // Errors thrown here and in portionsOf already begin with the line; those from
            // saveOwnFood do not and get it added.
            result.refused.push_back(why.rfind("Line ", 0) == 0 ? why : where + why);
        }
    }
    return result;
}

} // namespace data
