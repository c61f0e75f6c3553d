/*
 * Holds the sample inputs of the import tests as byte strings and writes them to disk. A test
 * takes a map from file name to content, may change or drop entries in its own copy, and hands it
 * to writeFolder, or to writeJarSource when the source is a jar with a separate food list. The
 * maps are built anew on each call, so one test's changes cannot reach another. The SR tests
 * compare exact counts, totals and line numbers with these rows, so adding, removing or moving a
 * row means adjusting them.
 */
#include "SourceFixtures.h"

#include "ImportTestSupport.h"

namespace import_test {

Files srFiles() {
    return {
        {"FD_GROUP.txt", "~0100~^~Dairy and Egg Products~\r\n"
                         "~1100~^~Vegetables and Vegetable Products~\r\n"},
        {"FOOD_DES.txt",
         "~01001~^~0100~^~Butter, salted~^~BUTTER,WITH SALT~^^^~Y~^^0^^6.38^4.27^8.79^3.87\r\n"
         "~01009~^~0100~^~Cheese, cheddar~^~CHEESE,CHEDDAR~^^^~Y~^^0^^6.38^4.27^8.79^3.87\r\n"
         "~11090~^~1100~^~Broccoli, raw~^~BROCCOLI,RAW~^^^~Y~^^0^^6.25^2.44^8.37^3.57\r\n"
         "~11999~^~1100~^~Pur\xe9"
         "e of \x93garden\x94 peas~^~PEAS~^^^^^0^^^^^\r\n"},
        {"NUTR_DEF.txt", "~203~^~g~^~PROCNT~^~Protein~^~2~^~600~\r\n"
                         "~208~^~kcal~^~ENERC_KCAL~^~Energy~^~0~^~300~\r\n"
                         "~313~^~\xb5g~^~FLD~^~Fluoride, F~^~1~^~6240~\r\n"
                         "~320~^~\xb5g_RAE~^~VITA_RAE~^~Vitamin A, RAE~^~0~^~7420~\r\n"},
        {"NUT_DATA.txt", "~01001~^~208~^717^0^^~4~^~NC~^^^^^^^^^^11/1976^\r\n"
                         "~01001~^~203~^.85^16^0.074^~1~^^^^^^^^^^^11/1976^\r\n"
                         "~01001~^~313~^2.8^0^^~4~^^^^^^^^^^^^\r\n"
                         "~01001~^~320~^684^0^^~4~^^^^^^^^^^^^\r\n"
                         "~01009~^~208~^^0^^~4~^^^^^^^^^^^^\r\n"
                         "~01009~^~203~^24.9^0^^~4~^^^^^^^^^^^^\r\n"
                         "~11090~^~208~^34^0^^~4~^^^^^^^^^^^^\r\n"
                         "~11999~^~203~^5.2^0^^~4~^^^^^^^^^^^^"},
        {"WEIGHT.txt", "~01001~^1^1^~pat (1\" sq, 1/3\" high)~^5.0^^\r\n"
                       "~01001~^2^1^~tbsp~^14.2^^\r\n"
                       "~01009~^1^1^~cup, diced~^132^^\r\n"
                       "~11090~^1^.5^~cup, chopped~^44^^\r\n"
                       "~11090~^2^1^~tbsp~^4.4^^\r\n"},
    };
}

// Files refer to each other by the ID columns, so the amount of trans fat is filed under 859 and
// not under its code 605. The rows of bare commas also stand between real rows, so a reader cannot
// take one for the end of the file. Each has as many fields as its header: 13 in FOOD NAME.csv,
// three of them unnamed. A doubled quote inside a quoted field is one quote, giving Yogurt,
// "Greek" style. Food 5 has an amount but no conversion factor. Literals are split where a hex
// digit follows an escape.
Files cnfFiles() {
    return {
        {"FOOD GROUP.csv", "FoodGroupID,FoodGroupCode,FoodGroupName,FoodGroupNameF\r\n"
                           "1,1,Dairy and Egg Products,Produits laitiers et d'oeufs\r\n"
                           "3,3,Babyfoods,Aliments pour b\xe9"
                           "b\xe9s\r\n"
                           ",,,\r\n"},
        {"FOOD NAME.csv",
         "FoodID,FoodCode,FoodGroupID,FoodSourceID,FoodDescription,FoodDescriptionF,FoodDateOfEntry,"
         "FoodDateOfPublication,CountryCode,ScientificName,,,\r\n"
         "2,2,1,20,\"Cheese souffl\xe9, baked\",Souffl\xe9 au fromage,1981-01-01,,,,,,\r\n"
         ",,,,,,,,,,,,\r\n"
         ",,,,,,,,,,,,\r\n"
         "4,4,3,20,Babyfood cereal,C\xe9r\xe9"
         "ales,1981-01-01,,,,,,\r\n"
         "5,5,1,20,\"Yogurt, \"\"Greek\"\" style\",Yogourt grec,2015-01-01,,,,,,\r\n"},
        {"NUTRIENT NAME.csv",
         "NutrientID,NutrientCode,NutrientSymbol,NutrientUnit,NutrientName,NutrientNameF,Tagname,"
         "NutrientDecimals\r\n"
         "203,203,PROT,g,PROTEIN,PROT\xc9INES,PROCNT,2\r\n"
         "208,208,KCAL,kCal,ENERGY (KILOCALORIES),\xc9NERGIE (KILOCALORIES),ENERC_KCAL,0\r\n"
         "417,417,FOL,\xb5g,FOLATE,FOLATE,FOL,0\r\n"
         "859,605,TRFA,g,\"FATTY ACIDS, TOTAL TRANS\",\"ACIDES GRAS, TRANS\",FATRN,3\r\n"},
        {"NUTRIENT AMOUNT.csv", "FoodID,NutrientID,NutrientValue,StandardError,NumberofObservations,"
                                "NutrientSourceID,NutrientDateOfEntry\r\n"
                                "2,208,208,,,1,1981-01-01\r\n"
                                "2,203,9.5,,,1,1981-01-01\r\n"
                                "2,859,0.3,,,1,1981-01-01\r\n"
                                "2,417,NA,,,1,1981-01-01\r\n"
                                ",,,,,,\r\n"
                                "4,208,,,,1,1981-01-01\r\n"
                                "4,203,12.1,,,1,1981-01-01\r\n"
                                "5,208,97,,,1,2015-01-01"},
        {"MEASURE NAME.csv", "MeasureID,MeasureDescription,MeasureDescriptionF\r\n"
                             "341,\"1 cup, diced\",1 tasse en d\xe9s\r\n"
                             "383,250ml,250ml\r\n"
                             "1455,15 ml,15 ml\r\n"},
        {"CONVERSION FACTOR.csv", "FoodID,MeasureID,ConversionFactorValue,ConvFactorDateOfEntry\r\n"
                                  "2,341,.40152,1997-01-05\r\n"
                                  "2,383,0.5019,2003-08-12\r\n"
                                  ",,,\r\n"
                                  "4,1455,0.15,2003-08-12\r\n"},
    };
}

// The name and the children go into the markup as they are, so the caller must escape them: the
// drink is passed as M&amp;M and the inches in a measure as &quot;. The three factors are the same
// for each food.
std::string jarFoodXml(const std::string& uid, const std::string& name, const std::string& children) {
    return "<food uid=\"" + uid + "\" fcf=\"8.79\" pcf=\"4.27\" name=\"" + name + "\" ccf=\"3.87\">" +
           children + "</food>";
}

// The index holds plain text, so the drink is M&M there and M&amp;M in its XML. Acerola and beef
// have a shorter name in the index than in their XML, which lets a test tell which of the two was
// used. The drink and the baby food have no measures, and the index is not sorted by code.
Files jarEntries() {
    return {
        {"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\r\n"},
        {"usda_sr24/foods.index", "01001|Butter, salted\r\n"
                                  "11090|Broccoli, raw\r\n"
                                  "03001|Acerola, raw\r\n"
                                  "23001|Beef, brisket\r\n"
                                  "14001|Drink, M&M shake\r\n"},
        {"usda_sr24/deprecated.index", "03266|BABYFOOD,JUC,APPL GRAPE,W/CA\r\n"},
        {"usda_sr24/01001.xml",
         jarFoodXml("01001", "Butter, salted",
                    "<measure amount=\"1.0\" name=\"cup\" grams=\"227.0\"/>"
                    "<measure amount=\"1.0\" name=\"tbsp\" grams=\"14.2\"/>"
                    "<measure amount=\"1.0\" name=\"pat (1&quot; sq, 1/3&quot; high)\" grams=\"5.0\"/>"
                    "<nutrient amount=\"717.0\" name=\"Energy\"/>"
                    "<nutrient amount=\"0.85\" name=\"Protein\"/>"
                    "<nutrient amount=\"2499.0\" name=\"Vitamin A\"/>"
                    "<nutrient amount=\"3.0\" name=\"Folate\"/>"
                    "<nutrient amount=\"0.0030\" name=\"B6 (Pyridoxine)\"/>")},
        {"usda_sr24/11090.xml", jarFoodXml("11090", "Broccoli, raw",
                                           "<measure amount=\"0.5\" name=\"cup, chopped\" grams=\"44.0\"/>"
                                           "<measure amount=\"1.0\" name=\"tbsp\" grams=\"4.4\"/>"
                                           "<nutrient amount=\"34.0\" name=\"Energy\"/>")},
        {"usda_sr24/03001.xml",
         jarFoodXml("03001", "Acerola, (west indian cherry), raw",
                    "<measure amount=\"1.0\" name=\"fruit without refuse\" grams=\"4.8\"/>"
                    "<nutrient amount=\"32.0\" name=\"Energy\"/>")},
        {"usda_sr24/23001.xml", jarFoodXml("23001", "Beef, brisket, lean, cooked",
                                           "<measure amount=\"3.0\" name=\"oz\" grams=\"85.0\"/>"
                                           "<nutrient amount=\"291.0\" name=\"Energy\"/>")},
        {"usda_sr24/14001.xml",
         jarFoodXml("14001", "Drink, M&amp;M shake", "<nutrient amount=\"61.0\" name=\"Energy\"/>")},
        {"usda_sr24/03266.xml",
         jarFoodXml("03266", "Babyfood, juice, apple grape", "<nutrient amount=\"47.0\" name=\"Energy\"/>")},
    };
}

// Food 99999 is the reverse of the beef and the drink: it is listed here but has no entry in the
// jar.
std::string jarFoodDescriptions() {
    return "~01001~^~0100~^~Butter, salted~^~BUTTER,WITH SALT~^^^~Y~^^0^^6.38^4.27^8.79^3.87\r\n"
           "~03001~^~0900~^~Acerola, (west indian cherry), raw~^~ACEROLA~^^^~Y~^^0^^6.25^^^\r\n"
           "~11090~^~1100~^~Broccoli, raw~^~BROCCOLI,RAW~^^^~Y~^^0^^6.25^2.44^8.37^3.57\r\n"
           "~03266~^~0300~^~Babyfood, juice, apple grape~^~BABYFOOD~^^^~Y~^^0^^6.25^^^\r\n"
           "~99999~^~0500~^~A food of an older release~^~OLD~^^^^^0^^^^^\r\n";
}

// Files already in the folder that the map does not name stay there, so a test that writes a
// second release removes the folder first.
void writeFolder(const std::filesystem::path& folder, const Files& files) {
    for (const auto& [name, bytes] : files)
        writeFile(folder / name, bytes);
}

void writeJarSource(const std::filesystem::path& folder, const Files& entries,
                    const std::string& foodDescriptions) {
    // The folder is created before the jar, the first file to go into it; one that already exists
    // is no error.
    std::filesystem::create_directories(folder);
    writeZip(folder / "usda_sr24.jar", entries);
    writeFile(folder / "FOOD_DES.txt", foodDescriptions);
}

} // namespace import_test
