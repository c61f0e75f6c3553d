/*
 * Runs one import from source to finished database. runImport checks the target, has the source
 * class of the chosen format read everything into one FoodData, completes and sorts those tables,
 * and writes them to the temporary file that TargetFile names. With force and an existing
 * database, a CarryOver is then read from the old one and written into the new file. The checks
 * and the reading come before TargetFile is created and commit comes last, so an exception from an
 * earlier step skips the replacement.
 */
#include "Importer.h"

#include "CnfSource.h"
#include "DatabaseWriter.h"
#include "ImportError.h"
#include "JarSource.h"
#include "Progress.h"
#include "SrSource.h"
#include "TargetFile.h"

namespace importer {

namespace {

// The order of the inputs matters for UsdaJar: the jar first, the food descriptions second. Too
// few inputs make at() throw std::out_of_range rather than read past the end.
FoodData readSource(const ImportOptions& options, Progress& progress) {
    switch (options.format) {
    case SourceFormat::UsdaJar:
        return JarSource(options.inputs.at(0), options.inputs.at(1)).read(progress);
    case SourceFormat::UsdaSr:
        return SrSource(options.inputs.at(0)).read(progress);
    case SourceFormat::Cnf:
        return CnfSource(options.inputs.at(0)).read(progress);
    }
    // Reached by a format value outside the three cases, as the switch has no default.
    throw ImportError("unknown source format");
}

// Refuses a target that is not to be replaced, before any work is done.
void checkTarget(const ImportOptions& options) {
    namespace fs = std::filesystem;
    const fs::path& target = options.output;
    // A bare name such as "foods.db" has no parent path, so the current folder is checked instead.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    // With the error_code overload a failed lookup counts as false instead of throwing a
    // filesystem exception, so a folder that cannot be looked up is also reported as missing.
    if (!fs::is_directory(folder, error))
        throw ImportError("the folder " + folder.string() + " does not exist");
    if (fs::is_directory(target, error))
        throw ImportError(target.string() + " is a folder");
    if (fs::exists(target, error) && !options.force)
        throw ImportError(target.string() +
                          " already exists; it is left as it is (--force replaces it, carrying over "
                          "its planner and nutrient selection)");
}

std::string summary(const ImportOptions& options, const FoodData& data, const CarryOver& carry,
                    const CarryOver::Counts& counts) {
    std::string text = "Built " + options.output.string() + ": " + std::to_string(data.foods.size()) +
                       " foods, " + std::to_string(data.groups.size()) + " groups, " +
                       std::to_string(data.nutrients.size()) + " nutrients, " +
                       std::to_string(data.values.size()) + " values, " +
                       std::to_string(data.measures.size()) + " measures, " +
                       std::to_string(data.factors.size()) + " factors";
    if (carry.hasDatabase())
        text += "; planner rows: " + std::to_string(counts.plannerKept) + " carried over, " +
                std::to_string(counts.plannerDropped) +
                " dropped; selected nutrients: " + std::to_string(counts.selectionKept) + " carried over, " +
                std::to_string(counts.selectionDropped) + " dropped";
    // Shown when either count is above 0, so 0 carried over and 2 dropped is still reported.
    if (counts.daysKept + counts.daysDropped > 0)
        text += "; other days of the diary: " + std::to_string(counts.daysKept) + " carried over, " +
                std::to_string(counts.daysDropped) + " dropped, with " + std::to_string(counts.itemsKept) +
                " items carried over and " + std::to_string(counts.itemsDropped) + " dropped";
    if (counts.ownFoods > 0) {
        text += "; own foods: " + std::to_string(counts.ownFoods) + " carried over";
        if (counts.ownFoodsRecoded > 0)
            text += ", " + std::to_string(counts.ownFoodsRecoded) +
                    " of them under a new code, as the new data has a food of their old one";
    }
    if (counts.recipes > 0)
        text += "; recipes: " + std::to_string(counts.recipes) +
                " among them, recomputed from the new data, " + std::to_string(counts.ingredientsDropped) +
                " of their ingredients dropped";
    // Said, not left out in silence: the user typed these values.
    std::string separator = "; values of own foods not carried over, as the new data lacks their nutrient "
                            "or holds it in another unit: ";
    // The long heading leads in the first entry and a comma the later ones, so an empty
    // ownValuesDropped adds nothing to the text.
    for (const auto& [nutrient, foods] : counts.ownValuesDropped) {
        text += separator + "\"" + nutrient + "\" in " + std::to_string(foods) +
                (foods == 1 ? " food" : " foods");
        separator = ", ";
    }
    return text;
}

} // namespace

std::string runImport(const ImportOptions& options, Progress& progress) {
    checkTarget(options);
    FoodData data = readSource(options, progress);
    // Stops before TargetFile is created, so an empty source cannot take the place of a filled
    // database.
    if (data.foods.empty())
        throw ImportError("the source holds no foods: " + options.inputs.front().string());
    if (options.release)
        data.source.release = *options.release;
    // Comes before the sort because it may append measures and factors, which would otherwise
    // stand out of key order.
    data.addGramPortions();
    data.sortByKey();

    TargetFile target(options.output);
    // Holds the database it replaces locked from the read of its rows until the new file
    // has taken its place.
    CarryOver carry;
    CarryOver::Counts counts;
    {
        // The enclosing block destroys the writer before commit is called for the file it wrote.
        DatabaseWriter writer(target.temporary());
        writer.write(data, progress);
        std::error_code error;
        // Without force, or with no file at the output path, carry keeps its default state and is
        // still handed to writeCarryOver.
        if (options.force && std::filesystem::exists(options.output, error))
            carry = CarryOver::readFrom(options.output, options.lockWait);
        counts = writer.writeCarryOver(data, carry);
    }
    target.commit(options.force);
    return summary(options, data, carry, counts);
}

} // namespace importer
