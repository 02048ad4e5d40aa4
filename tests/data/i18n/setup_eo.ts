<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="eo">
<context>
    <name>KindMenus</name>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opcioj</translation>
    </message>
</context>
<context>
    <name>TPopupForm</name>
    <message>
        <source>Previous</source>
        <translation type="unfinished">Antaŭa</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Sekva</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Farita</translation>
    </message>
</context>
</TS>
