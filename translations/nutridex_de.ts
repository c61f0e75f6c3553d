<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
</context>
</TS>
