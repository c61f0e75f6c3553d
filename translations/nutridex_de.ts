<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>About</name>
    <message>
        <source>Compact Database</source>
        <translation>Datenbank komprimieren</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Systeminfo...</translation>
    </message>
    <message>
        <source>&amp;Compact Database</source>
        <translation>Datenbank &amp;komprimieren</translation>
    </message>
    <message>
        <source>About Velora&apos;s Diet Database</source>
        <translation>Über Veloras Diät-Datenbank</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>Every food has the portions 1 g and 100 g.</source>
        <translation>Jedes Lebensmittel: Portionen 1 g und 100 g.</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Die Systeminformationen sind derzeit nicht verfügbar.</translation>
    </message>
    <message>
        <source>This process may take a few minutes, depending on the speed of your computer. </source>
        <translation>Dieser Vorgang kann je nach Geschwindigkeit Ihres Computers einige Minuten dauern. </translation>
    </message>
    <message>
        <source>Are you sure you want to continue?</source>
        <translation>Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Compact action cancelled.</source>
        <translation>Komprimieren abgebrochen.</translation>
    </message>
    <message>
        <source>Finished compacting the database.</source>
        <translation>Die Datenbank wurde komprimiert.</translation>
    </message>
</context>
<context>
    <name>AddFood</name>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>&amp;Portion:</source>
        <translation>&amp;Portion:</translation>
    </message>
    <message>
        <source>A&amp;mount:</source>
        <translation>&amp;Menge:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>No food matches &quot;%1&quot;.</source>
        <translation>Kein Lebensmittel passt zu „%1“.</translation>
    </message>
    <message>
        <source>This food has no portion to plan.</source>
        <translation>Dieses Lebensmittel hat keine Portion zum Planen.</translation>
    </message>
    <message>
        <source>This food has no nutrient values.</source>
        <translation>Dieses Lebensmittel hat keine Nährwerte.</translation>
    </message>
    <message>
        <source>= %1 g; this food has no nutrient values.</source>
        <translation>= %1 g; dieses Lebensmittel hat keine Nährwerte.</translation>
    </message>
    <message>
        <source>= %1 g, %2 kcal</source>
        <translation>= %1 g, %2 kcal</translation>
    </message>
    <message>
        <source>= %1 g, energy unknown</source>
        <translation>= %1 g, Energie unbekannt</translation>
    </message>
    <message>
        <source>Added %1 g of %2.</source>
        <translation>%1 g %2 hinzugefügt.</translation>
    </message>
    <message>
        <source>This food has no portion &quot;%1&quot;.</source>
        <translation>Dieses Lebensmittel hat keine Portion „%1“.</translation>
    </message>
    <message>
        <source>Add Food</source>
        <translation>Lebensmittel hinzufügen</translation>
    </message>
</context>
<context>
    <name>DailyIntake</name>
    <message>
        <source>Daily Intake</source>
        <translation>Tagesbedarf</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>&amp;Person:</source>
        <translation>&amp;Person:</translation>
    </message>
    <message>
        <source>Daily intake</source>
        <translation>Tagesbedarf</translation>
    </message>
    <message>
        <source>Energy split</source>
        <translation>Energieverteilung</translation>
    </message>
    <message>
        <source>Reference: the RDA, or the AI where no RDA is set, of the Dietary Reference Intakes (US National Academies); UL: the tolerable upper intake level. Totals above the UL are marked.</source>
        <translation>Richtwert: die RDA (empfohlene Zufuhr) oder, wo keine RDA festgelegt ist, der AI (Schätzwert für eine angemessene Zufuhr) der Dietary Reference Intakes (US National Academies); UL: die tolerierbare Höchstmenge. Summen über der UL sind markiert.</translation>
    </message>
    <message>
        <source>Converted to the units of the tables: %1.</source>
        <translation>In die Einheiten der Tabellen umgerechnet: %1.</translation>
    </message>
    <message>
        <source>Left out, having no fixed factor to the units of the tables: %1.</source>
        <translation>Weggelassen, da ohne festen Faktor zu den Einheiten der Tabellen: %1.</translation>
    </message>
    <message>
        <source>Export Daily Intake</source>
        <translation>Tagesbedarf exportieren</translation>
    </message>
    <message>
        <source>A&amp;ge:</source>
        <translation>&amp;Alter:</translation>
    </message>
    <message>
        <source>&amp;Height (cm):</source>
        <translation>&amp;Größe (cm):</translation>
    </message>
    <message>
        <source>&amp;Weight (kg):</source>
        <translation>Ge&amp;wicht (kg):</translation>
    </message>
    <message>
        <source>or &amp;target (kcal):</source>
        <translation>oder &amp;Ziel (kcal):</translation>
    </message>
    <message>
        <source>The age must be a number of years from 19 to 120.</source>
        <translation>Das Alter muss eine Zahl von 19 bis 120 Jahren sein.</translation>
    </message>
    <message>
        <source>The height must be a number of centimetres from 50 to 250.</source>
        <translation>Die Größe muss eine Zahl von 50 bis 250 Zentimetern sein.</translation>
    </message>
    <message>
        <source>The weight must be a number of kilograms from 20 to 400.</source>
        <translation>Das Gewicht muss eine Zahl von 20 bis 400 Kilogramm sein.</translation>
    </message>
    <message>
        <source>The target must be a number of kcal from 500 to 10000.</source>
        <translation>Das Ziel muss eine Zahl von 500 bis 10000 kcal sein.</translation>
    </message>
    <message>
        <source>A&amp;ctivity:</source>
        <translation>Akti&amp;vität:</translation>
    </message>
    <message>
        <source>Sedentary</source>
        <translation>Sitzend</translation>
    </message>
    <message>
        <source>Low active</source>
        <translation>Wenig aktiv</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Very active</source>
        <translation>Sehr aktiv</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>For the energy row, enter %1, or a target.</source>
        <translation>Für die Energiezeile geben Sie %1 ein, oder ein Ziel.</translation>
    </message>
    <message>
        <source>By &amp;Day...</source>
        <translation>Nach &amp;Tagen...</translation>
    </message>
</context>
<context>
    <name>DataSource</name>
    <message>
        <source>A reference database for calculating the nutrient values of common food items. </source>
        <translation>Eine Nachschlagedatenbank zur Berechnung der Nährwerte gängiger Lebensmittel. </translation>
    </message>
    <message>
        <source>All data is based on the Canada Nutrient File (2001b). Information on the CNF can be found on the Health Canada web site at https://www.canada.ca/en/health-canada/services/food-nutrition/healthy-eating/nutrient-data.html.</source>
        <translation>Alle Daten beruhen auf dem Canada Nutrient File (2001b). Informationen zum CNF finden Sie auf der Website von Health Canada unter https://www.canada.ca/en/health-canada/services/food-nutrition/healthy-eating/nutrient-data.html.</translation>
    </message>
    <message>
        <source>All data is based on %1</source>
        <translation>Alle Daten stammen aus %1</translation>
    </message>
    <message>
        <source>, published by %1</source>
        <translation>, herausgegeben von %1</translation>
    </message>
    <message>
        <source> Information on it can be found at %1.</source>
        <translation> Informationen dazu finden Sie unter %1.</translation>
    </message>
</context>
<context>
    <name>DatabaseUpgrade</name>
    <message>
        <source>The database could not be brought up to date: %1</source>
        <translation>Die Datenbank konnte nicht auf den neuesten Stand gebracht werden: %1</translation>
    </message>
    <message>
        <source>The database was brought up to date. One planner item was removed: its amount or portion was not a finite number, so it made every total of the planner fail.</source>
        <translation>Die Datenbank wurde auf den neuesten Stand gebracht. Ein Eintrag des Planers wurde entfernt: Seine Menge oder Portion war keine endliche Zahl, sodass keine Summe des Planers berechnet werden konnte.</translation>
    </message>
    <message>
        <source>The database was brought up to date. %1 planner items were removed: their amounts or portions were not finite numbers, so they made every total of the planner fail.</source>
        <translation>Die Datenbank wurde auf den neuesten Stand gebracht. %1 Einträge des Planers wurden entfernt: Ihre Mengen oder Portionen waren keine endlichen Zahlen, sodass keine Summe des Planers berechnet werden konnte.</translation>
    </message>
</context>
<context>
    <name>Diary</name>
    <message>
        <source>Previous Day</source>
        <translation>Vorheriger Tag</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Next Day</source>
        <translation>Nächster Tag</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>&amp;Heute</translation>
    </message>
    <message>
        <source>Meal</source>
        <translation>Mahlzeit</translation>
    </message>
    <message>
        <source>Food</source>
        <translation>Lebensmittel</translation>
    </message>
    <message>
        <source>Portion</source>
        <translation>Portion</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Grams</source>
        <translation>Gramm</translation>
    </message>
    <message>
        <source>Energy (kcal)</source>
        <translation>Energie (kcal)</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>Hin&amp;zufügen...</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Results</source>
        <translation>Er&amp;gebnisse</translation>
    </message>
    <message>
        <source>Daily &amp;Intake</source>
        <translation>&amp;Tagesbedarf</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Copy...</source>
        <translation>&amp;Kopieren...</translation>
    </message>
    <message>
        <source>Subtotal of 1 item</source>
        <translation>Zwischensumme: 1 Eintrag</translation>
    </message>
    <message>
        <source>Subtotal of %1 items</source>
        <translation>Zwischensumme: %1 Einträge</translation>
    </message>
    <message>
        <source>Day: energy %1 kcal, protein %2 g, fat %3 g, carbohydrate %4 g</source>
        <translation>Tag: Energie %1 kcal, Eiweiß %2 g, Fett %3 g, Kohlenhydrate %4 g</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>entfernt</translation>
    </message>
    <message>
        <source>There is nothing to undo.</source>
        <translation>Es gibt nichts rückgängig zu machen.</translation>
    </message>
    <message>
        <source>%1 of %2 undone</source>
        <translation>%1 vom %2 rückgängig gemacht</translation>
    </message>
    <message>
        <source>: 1 item back.</source>
        <translation>: 1 Eintrag wieder da.</translation>
    </message>
    <message>
        <source>: %1 items back.</source>
        <translation>: %1 Einträge wieder da.</translation>
    </message>
    <message>
        <source>: 1 item taken out.</source>
        <translation>: 1 Eintrag herausgenommen.</translation>
    </message>
    <message>
        <source>: %1 items taken out.</source>
        <translation>: %1 Einträge herausgenommen.</translation>
    </message>
    <message>
        <source>Diary</source>
        <translation>Tagebuch</translation>
    </message>
    <message>
        <source>Items of the day</source>
        <translation>Einträge des Tages</translation>
    </message>
    <message>
        <source>Ran&amp;ge...</source>
        <translation>Zeitr&amp;aum...</translation>
    </message>
    <message>
        <source>Energy split</source>
        <translation>Energieverteilung</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print Diary</source>
        <translation>Tagebuch drucken</translation>
    </message>
    <message>
        <source>&amp;Save as Recipe...</source>
        <translation>Als Rezept &amp;speichern...</translation>
    </message>
</context>
<context>
    <name>DiaryCopy</name>
    <message>
        <source>The whole day</source>
        <translation>Den ganzen Tag</translation>
    </message>
    <message>
        <source>&amp;Add to that day&apos;s items</source>
        <translation>Zu den Einträgen jenes Tages &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Replace that day&apos;s items</source>
        <translation>Die Einträge jenes Tages &amp;ersetzen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Copy:</source>
        <translation>&amp;Kopieren:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Nach:</translation>
    </message>
    <message>
        <source>1 item copied to %2.</source>
        <translation>1 Eintrag zum %2 kopiert.</translation>
    </message>
    <message>
        <source>%1 items copied to %2.</source>
        <translation>%1 Einträge zum %2 kopiert.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
</context>
<context>
    <name>DiaryItemEditor</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Food:</source>
        <translation>Lebensmittel:</translation>
    </message>
    <message>
        <source>&amp;Portion:</source>
        <translation>&amp;Portion:</translation>
    </message>
    <message>
        <source>A&amp;mount:</source>
        <translation>&amp;Menge:</translation>
    </message>
    <message>
        <source>M&amp;eal:</source>
        <translation>M&amp;ahlzeit:</translation>
    </message>
    <message>
        <source>Please enter the amount as a number.</source>
        <translation>Bitte geben Sie die Menge als Zahl ein.</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>Edit Item</source>
        <translation>Eintrag bearbeiten</translation>
    </message>
</context>
<context>
    <name>DiaryRange</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;First day:</source>
        <translation>&amp;Erster Tag:</translation>
    </message>
    <message>
        <source>&amp;Last day:</source>
        <translation>&amp;Letzter Tag:</translation>
    </message>
    <message>
        <source>The last day must not be before the first.</source>
        <translation>Der letzte Tag darf nicht vor dem ersten liegen.</translation>
    </message>
    <message>
        <source>No day of %1 holds items.</source>
        <translation>Kein Tag im Zeitraum %1 hat Einträge.</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Zeitraum</translation>
    </message>
</context>
<context>
    <name>Food</name>
    <message>
        <source>Food</source>
        <translation>Lebensmittel</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Values per &amp;100 g</source>
        <translation>Werte je &amp;100 g</translation>
    </message>
    <message>
        <source>Values per s&amp;erving of</source>
        <translation>Werte je &amp;Portion von</translation>
    </message>
    <message>
        <source>Weight of a serving in grams</source>
        <translation>Gewicht einer Portion in Gramm</translation>
    </message>
    <message>
        <source>&amp;Values (leave a value empty when it is unknown):</source>
        <translation>&amp;Werte (einen unbekannten Wert leer lassen):</translation>
    </message>
    <message>
        <source>Nutrient</source>
        <translation>Nährstoff</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>P&amp;ortions:</source>
        <translation>P&amp;ortionen:</translation>
    </message>
    <message>
        <source>Portion</source>
        <translation>Portion</translation>
    </message>
    <message>
        <source>Weight (g)</source>
        <translation>Gewicht (g)</translation>
    </message>
    <message>
        <source>A&amp;dd Portion</source>
        <translation>Portion hin&amp;zufügen</translation>
    </message>
    <message>
        <source>Re&amp;move Portion</source>
        <translation>Portion &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please enter the weight of a serving in grams, more than 0.</source>
        <translation>Bitte geben Sie das Gewicht einer Portion in Gramm ein, mehr als 0.</translation>
    </message>
    <message>
        <source>The value of %1 is not a number: &quot;%2&quot;.</source>
        <translation>Der Wert für %1 ist keine Zahl: „%2“.</translation>
    </message>
    <message>
        <source>The weight of the portion &quot;%1&quot; is not a number: &quot;%2&quot;.</source>
        <translation>Das Gewicht der Portion „%1“ ist keine Zahl: „%2“.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is saved in the food group &quot;%2&quot;.</source>
        <translation>„%1“ ist in der Lebensmittelgruppe „%2“ gespeichert.</translation>
    </message>
</context>
<context>
    <name>MyFoods</name>
    <message>
        <source>%1 day</source>
        <translation>%1 Tag</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 Tagen</translation>
    </message>
    <message>
        <source>%1 recipe</source>
        <translation>%1 Rezept</translation>
    </message>
    <message>
        <source>%1 recipes</source>
        <translation>%1 Rezepten</translation>
    </message>
    <message>
        <source>%1 food</source>
        <translation>%1 Lebensmittel</translation>
    </message>
    <message>
        <source>%1 foods</source>
        <translation>%1 Lebensmittel</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>D&amp;uplicate</source>
        <translation>&amp;Duplizieren</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>E&amp;xport...</source>
        <translation>E&amp;xportieren...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Recipe</source>
        <translation>Rezept</translation>
    </message>
    <message>
        <source>Food</source>
        <translation>Lebensmittel</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation>„%1“ löschen?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is planned on %2 and held in %3. Delete it, and take it out of them?</source>
        <translation>„%1“ ist an %2 geplant und in %3 enthalten. Löschen und überall dort herausnehmen?</translation>
    </message>
    <message>
        <source>Export My Foods</source>
        <translation>Meine Lebensmittel exportieren</translation>
    </message>
    <message>
        <source>Import My Foods</source>
        <translation>Meine Lebensmittel importieren</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>%1 imported from &quot;%2&quot;.</source>
        <translation>%1 aus „%2“ importiert.</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... und %1 weitere.</translation>
    </message>
    <message>
        <source>My Foods</source>
        <translation>Meine Lebensmittel</translation>
    </message>
</context>
<context>
    <name>NutrientByDay</name>
    <message>
        <source>&amp;Nutrient:</source>
        <translation>&amp;Nährstoff:</translation>
    </message>
    <message>
        <source>Nutrient by day</source>
        <translation>Nährstoff nach Tagen</translation>
    </message>
    <message>
        <source>Bars: the amount of each day; a day without items, or whose items have no value for the nutrient, is a gap.</source>
        <translation>Balken: die Menge jedes Tages; ein Tag ohne Einträge, oder dessen Einträge keinen Wert für den Nährstoff haben, ist eine Lücke.</translation>
    </message>
    <message>
        <source> Dashed line: the %1, %2 %3.</source>
        <translation> Gestrichelte Linie: der Richtwert (%1), %2 %3.</translation>
    </message>
    <message>
        <source> Red line: the UL, %1 %2; a bar above it is red.</source>
        <translation> Rote Linie: die UL, %1 %2; ein Balken darüber ist rot.</translation>
    </message>
    <message>
        <source>Nutrient by Day</source>
        <translation>Nährstoff nach Tagen</translation>
    </message>
</context>
<context>
    <name>PlannerDetails</name>
    <message>
        <source>Selected</source>
        <translation>Gewählt</translation>
    </message>
    <message>
        <source>Not Selected</source>
        <translation>Nicht gewählt</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Delete Record</source>
        <translation>Eintrag löschen</translation>
    </message>
    <message>
        <source>Record not deleted.</source>
        <translation>Der Eintrag wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>Delete Cancelled</source>
        <translation>Löschen abgebrochen</translation>
    </message>
    <message>
        <source>Record deleted!</source>
        <translation>Eintrag gelöscht!</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Gruppe:</translation>
    </message>
    <message>
        <source>Item:</source>
        <translation>Lebensmittel:</translation>
    </message>
    <message>
        <source>Portion:</source>
        <translation>Portion:</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>Menge:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erster Eintrag</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorheriger Eintrag</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächster Eintrag</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzter Eintrag</translation>
    </message>
    <message>
        <source>Planner Details</source>
        <translation>Planer-Einträge</translation>
    </message>
</context>
<context>
    <name>PlannerDialog</name>
    <message>
        <source>Meal Planner</source>
        <translation>Mahlzeitenplaner</translation>
    </message>
    <message>
        <source>Number of items: 0</source>
        <translation>Anzahl der Einträge: 0</translation>
    </message>
    <message>
        <source>&amp;Add/Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Clear/Delete</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>&amp;View Results</source>
        <translation>&amp;Ergebnisse</translation>
    </message>
    <message>
        <source>Add/Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>The meal planner is a simple table to quickly calculate overall nutrient values  of a list of items. Data is not saved as a specific record, therefore previous calculations need to be cleared or overwritten.</source>
        <translation>Der Mahlzeitenplaner ist eine einfache Tabelle, die schnell die Nährwerte einer Liste von Lebensmitteln berechnet. Nichts wird als eigener Datensatz gespeichert: Frühere Berechnungen leeren oder überschreiben Sie.</translation>
    </message>
    <message>
        <source>Number of items: %1</source>
        <translation>Anzahl der Einträge: %1</translation>
    </message>
</context>
<context>
    <name>PlannerResults</name>
    <message>
        <source>Meal Planner Results</source>
        <translation>Planer-Ergebnisse</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>&amp;Daily Intake</source>
        <translation>&amp;Tagesbedarf</translation>
    </message>
    <message>
        <source>Nutrient totals</source>
        <translation>Nährwertsummen</translation>
    </message>
    <message>
        <source>Export Meal Planner Results</source>
        <translation>Ergebnisse des Mahlzeitenplaners exportieren</translation>
    </message>
    <message>
        <source>Daily Intake</source>
        <translation>Tagesbedarf</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print Meal Planner Results</source>
        <translation>Planer-Ergebnisse drucken</translation>
    </message>
    <message>
        <source>Save as &amp;Recipe...</source>
        <translation>Als &amp;Rezept speichern...</translation>
    </message>
</context>
<context>
    <name>Recipe</name>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>The whole day</source>
        <translation>Der ganze Tag</translation>
    </message>
    <message>
        <source>&amp;Ingredients:</source>
        <translation>&amp;Zutaten:</translation>
    </message>
    <message>
        <source>Food</source>
        <translation>Lebensmittel</translation>
    </message>
    <message>
        <source>Portion</source>
        <translation>Portion</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Grams</source>
        <translation>Gramm</translation>
    </message>
    <message>
        <source>Ingredients</source>
        <translation>Zutaten</translation>
    </message>
    <message>
        <source>&amp;Add Ingredient...</source>
        <translation>Zutat &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Remove Ingredient</source>
        <translation>Zutat &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Weight after cooking (g):</source>
        <translation>&amp;Gewicht nach dem Kochen (g):</translation>
    </message>
    <message>
        <source>Ser&amp;vings:</source>
        <translation>&amp;Portionen:</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>The amount of %1 must be a number of 0 or more: &quot;%2&quot;.</source>
        <translation>Die Menge von %1 muss eine Zahl von 0 oder mehr sein: „%2“.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is saved in the food group &quot;%2&quot;.</source>
        <translation>„%1“ ist in der Lebensmittelgruppe „%2“ gespeichert.</translation>
    </message>
    <message>
        <source>Recipe</source>
        <translation>Rezept</translation>
    </message>
</context>
<context>
    <name>Reference</name>
    <message>
        <source>Select Category:</source>
        <translation>Gruppe wählen:</translation>
    </message>
    <message>
        <source>Select Food Item:</source>
        <translation>Lebensmittel wählen:</translation>
    </message>
    <message>
        <source>Select Amount:</source>
        <translation>Menge wählen:</translation>
    </message>
    <message>
        <source>Amounts</source>
        <translation>Mengen</translation>
    </message>
    <message>
        <source>ListBox</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Nutrients</source>
        <translation>Nährstoffe</translation>
    </message>
    <message>
        <source>&amp;Results</source>
        <translation>&amp;Anzeigen</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Nährwerte nachschlagen</translation>
    </message>
    <message>
        <source>If no amount exists (selection is disabled), a calculation is then based on a standard of of 100g or 100ml (depending on the food item).</source>
        <translation>Gibt es keine Menge (die Auswahl ist gesperrt), wird mit 100 g oder 100 ml gerechnet (je nach Lebensmittel).</translation>
    </message>
    <message>
        <source>To view only one result, select an item in the list. Multiple items are  selected by holding down SHIFT and clicking them  with the mouse or by holding down SHIFT and pressing an arrow key to extend the selection from the previously selected item to the current item. You can also select items by dragging with the mouse. Holding down CTRL and clicking an item selects or deselects that item. To view all results make no selection.</source>
        <translation>Für ein einzelnes Ergebnis wählen Sie einen Eintrag der Liste. Mehrere Einträge wählen Sie mit gedrückter UMSCHALT-Taste per Mausklick, mit UMSCHALT und einer Pfeiltaste (vom zuvor gewählten bis zum aktuellen Eintrag) oder durch Ziehen mit der Maus. STRG und Klick wählt einen Eintrag aus oder ab. Für alle Ergebnisse wählen Sie nichts aus.</translation>
    </message>
    <message>
        <source> (base of 100g)</source>
        <translation> (Basis 100 g)</translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Nutrient values</source>
        <translation>Nährwerte</translation>
    </message>
    <message>
        <source>Reference Results</source>
        <translation>Nährwerte des Lebensmittels</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>Search Item</source>
        <translation>Suchbegriff</translation>
    </message>
    <message>
        <source>Sorry, no item were found.</source>
        <translation>Leider wurde kein Lebensmittel gefunden.</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Suchergebnisse</translation>
    </message>
</context>
<context>
    <name>SearchResults</name>
    <message>
        <source>Foods found</source>
        <translation>Gefundene Lebensmittel</translation>
    </message>
    <message>
        <source>Search Results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>Add to Planner...</source>
        <translation>Zum Planer hinzufügen...</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Velora&apos;s Diet Database</source>
        <translation>Veloras Diät-Datenbank</translation>
    </message>
    <message>
        <source>&amp;Reference</source>
        <translation>&amp;Nachschlagen</translation>
    </message>
    <message>
        <source>&amp;Planner</source>
        <translation>&amp;Planer</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Finds the general nutrient values of food depending on the categories and items selected. A multi-select list box determines which results are shown.</source>
        <translation>Findet die Nährwerte von Lebensmitteln nach Gruppe und Auswahl. Eine Liste bestimmt, welche Werte gezeigt werden.</translation>
    </message>
    <message>
        <source>Quickly calculates the nutrient values of listed items. Useful for calculating nutrient values prior to consumption or cooking.</source>
        <translation>Berechnet schnell die Nährwerte der aufgeführten Lebensmittel, etwa vor dem Essen oder Kochen.</translation>
    </message>
    <message>
        <source>Search item</source>
        <translation>Suchbegriff</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Please enter a search item first.</source>
        <translation>Bitte geben Sie zuerst einen Suchbegriff ein.</translation>
    </message>
    <message>
        <source>Search Database</source>
        <translation>Datenbank durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Diary</source>
        <translation>&amp;Tagebuch</translation>
    </message>
    <message>
        <source>Open &amp;Diary</source>
        <translation>&amp;Tagebuch öffnen</translation>
    </message>
    <message>
        <source>F&amp;oods</source>
        <translation>Lebens&amp;mittel</translation>
    </message>
    <message>
        <source>&amp;New Food...</source>
        <translation>&amp;Neues Lebensmittel...</translation>
    </message>
    <message>
        <source>New &amp;Recipe...</source>
        <translation>Neues &amp;Rezept...</translation>
    </message>
    <message>
        <source>&amp;My Foods...</source>
        <translation>&amp;Meine Lebensmittel...</translation>
    </message>
</context>
<context>
    <name>data::diary</name>
    <message>
        <source>Breakfast</source>
        <translation>Frühstück</translation>
    </message>
    <message>
        <source>Lunch</source>
        <translation>Mittagessen</translation>
    </message>
    <message>
        <source>Dinner</source>
        <translation>Abendessen</translation>
    </message>
    <message>
        <source>Snacks</source>
        <translation>Snacks</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>data::queries</name>
    <message>
        <source>Food Name</source>
        <translation>Lebensmittel</translation>
    </message>
    <message>
        <source>Food Group</source>
        <translation>Lebensmittelgruppe</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Lebensmittel</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Nutrient</source>
        <translation>Nährstoff</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>UNIT</source>
        <translation>EINHEIT</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Richtwert</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>UL</source>
        <translation>UL</translation>
    </message>
    <message>
        <source>Above UL</source>
        <translation>Über UL</translation>
    </message>
</context>
<context>
    <name>planner::DayBars</name>
    <message>
        <source>%1 days, %2 with an amount</source>
        <translation>%1 Tage, %2 mit einer Menge</translation>
    </message>
    <message>
        <source>no amount</source>
        <translation>keine Menge</translation>
    </message>
</context>
<context>
    <name>planner::DayRange</name>
    <message>
        <source>Average of 1 day, %1</source>
        <translation>Durchschnitt von 1 Tag, %1</translation>
    </message>
    <message>
        <source>Average of %1 days, %2</source>
        <translation>Durchschnitt von %1 Tagen, %2</translation>
    </message>
    <message>
        <source>1 day without items is not counted.</source>
        <translation>1 Tag ohne Einträge wird nicht gezählt.</translation>
    </message>
    <message>
        <source>%1 days without items are not counted.</source>
        <translation>%1 Tage ohne Einträge werden nicht gezählt.</translation>
    </message>
</context>
<context>
    <name>planner::DiaryOutcome</name>
    <message>
        <source>The item was removed meanwhile, by another program.</source>
        <translation>Der Eintrag wurde inzwischen von einem anderen Programm entfernt.</translation>
    </message>
    <message>
        <source>The item was changed meanwhile, by another program, and has not been %1. The Diary now shows it as stored.</source>
        <translation>Der Eintrag wurde inzwischen von einem anderen Programm geändert und nicht %1. Das Tagebuch zeigt ihn jetzt so, wie er gespeichert ist.</translation>
    </message>
</context>
<context>
    <name>planner::EnergyRequirement</name>
    <message>
        <source>age</source>
        <translation>Alter</translation>
    </message>
    <message>
        <source>height</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>activity</source>
        <translation>Aktivität</translation>
    </message>
    <message>
        <source>stage</source>
        <translation>Lebensphase</translation>
    </message>
    <message>
        <source>enter above</source>
        <translation>oben eingeben</translation>
    </message>
</context>
<context>
    <name>planner::EnergySplit</name>
    <message>
        <source>protein</source>
        <translation>Eiweiß</translation>
    </message>
    <message>
        <source>fat</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>carbohydrate</source>
        <translation>Kohlenhydrate</translation>
    </message>
    <message>
        <source>alcohol</source>
        <translation>Alkohol</translation>
    </message>
    <message>
        <source>Energy %1</source>
        <translation>Energie %1</translation>
    </message>
    <message>
        <source>Energy not known</source>
        <translation>Energie nicht bekannt</translation>
    </message>
    <message>
        <source>, above the range</source>
        <translation>, über dem Bereich</translation>
    </message>
    <message>
        <source>, below the range</source>
        <translation>, unter dem Bereich</translation>
    </message>
    <message>
        <source>Protein</source>
        <translation>Eiweiß</translation>
    </message>
    <message>
        <source>Fat</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Carbohydrate</source>
        <translation>Kohlenhydrate</translation>
    </message>
    <message>
        <source>Alcohol</source>
        <translation>Alkohol</translation>
    </message>
    <message>
        <source>%1; no protein, fat, carbohydrate or alcohol to split it by.</source>
        <translation>%1; ohne Eiweiß, Fett, Kohlenhydrate und Alkohol lässt sie sich nicht aufteilen.</translation>
    </message>
    <message>
        <source>%1; of %2 from protein, fat, carbohydrate and alcohol: %3.</source>
        <translation>%1; von %2 aus Eiweiß, Fett, Kohlenhydraten und Alkohol: %3.</translation>
    </message>
    <message>
        <source>%1; %2 from protein, fat, carbohydrate and alcohol</source>
        <translation>%1; %2 aus Eiweiß, Fett, Kohlenhydraten und Alkohol</translation>
    </message>
</context>
<context>
    <name>planner::ExportPrompts</name>
    <message>
        <source>Report Title</source>
        <translation>Berichtstitel</translation>
    </message>
    <message>
        <source>Tab-delimited text (*.txt)</source>
        <translation>Text mit Tabulatoren (*.txt)</translation>
    </message>
    <message>
        <source>CSV, comma-separated values (*.csv)</source>
        <translation>CSV, durch Kommas getrennte Werte (*.csv)</translation>
    </message>
    <message>
        <source>Enter a report title, for example, recipe name, meal, etc (optional).</source>
        <translation>Geben Sie einen Titel für den Bericht ein, zum Beispiel den Namen eines Rezepts oder einer Mahlzeit (optional).</translation>
    </message>
    <message>
        <source>Export completed: %1</source>
        <translation>Export abgeschlossen: %1</translation>
    </message>
    <message>
        <source>PDF, the day report (*.pdf)</source>
        <translation>PDF, der Tagesbericht (*.pdf)</translation>
    </message>
</context>
<context>
    <name>planner::FoodMatches</name>
    <message>
        <source>Food Name</source>
        <translation>Lebensmittel</translation>
    </message>
    <message>
        <source>Food Group</source>
        <translation>Lebensmittelgruppe</translation>
    </message>
</context>
<context>
    <name>planner::ItemEditor</name>
    <message>
        <source>This item was changed or removed by another program. Refresh shows the planner as it is now.</source>
        <translation>Dieser Eintrag wurde von einem anderen Programm geändert oder entfernt. „Aktualisieren“ zeigt den Planer, wie er jetzt ist.</translation>
    </message>
    <message>
        <source>There are no records available.</source>
        <translation>Es sind keine Einträge vorhanden.</translation>
    </message>
    <message>
        <source>Record: %1 of a total of %2 records.</source>
        <translation>Eintrag %1 von insgesamt %2.</translation>
    </message>
    <message>
        <source>Add record</source>
        <translation>Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation>Eintrag bearbeiten</translation>
    </message>
    <message>
        <source>Record is incomplete. Make sure all items have been selected and the amount filled in.</source>
        <translation>Der Eintrag ist unvollständig. Wählen Sie alle Angaben aus und geben Sie die Menge ein.</translation>
    </message>
    <message>
        <source>Record Successfully Updated.</source>
        <translation>Eintrag gespeichert.</translation>
    </message>
</context>
<context>
    <name>planner::PortionAmount</name>
    <message>
        <source>The amount must not be negative.</source>
        <translation>Die Menge darf nicht negativ sein.</translation>
    </message>
    <message>
        <source>Please type an amount.</source>
        <translation>Bitte geben Sie eine Menge ein.</translation>
    </message>
    <message>
        <source>The amount &quot;%1&quot; is not a number.</source>
        <translation>Die Menge „%1“ ist keine Zahl.</translation>
    </message>
</context>
<context>
    <name>planner::TotalsExport</name>
    <message>
        <source>Cannot create the file &quot;%1&quot;: %2.</source>
        <translation>Die Datei „%1“ kann nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>Cannot write to the file &quot;%1&quot;: %2.</source>
        <translation>In die Datei „%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
</context>
</TS>
