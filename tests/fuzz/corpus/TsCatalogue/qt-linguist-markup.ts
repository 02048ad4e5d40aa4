<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
    <!-- checked with the board in hand -->
    <extra-po-header-po_revision_date>2024-05-02</extra-po-header-po_revision_date>
<context>
    <name>TBoardHighlight</name>
    <!-- the circles -->
    <message id="circle.power">
        <location filename="../MainForm.desc" line="14"/>
        <location filename="../MainForm.desc" line="22"/>
        <source>&amp;Power</source>
        <oldsource>Po&amp;wer</oldsource>
        <comment>Title</comment>
        <oldcomment>Caption</oldcomment>
        <extracomment>A, B</extracomment>
        <translatorcomment>Stromversorgung</translatorcomment>
        <!-- Strom alone reads as current -->
        <translation variants="yes">
            <lengthvariant>&amp;Stromversorgung</lengthvariant>
            <lengthvariant>&amp;Strom</lengthvariant>
        </translation>
        <userdata>42</userdata>
        <extra-po-flags>no-c-format</extra-po-flags>
        <extra-po-msgid_plural>&amp;Powers</extra-po-msgid_plural>
    </message>
    <message numerus="yes">
        <source>%n circles</source>
        <translation type="vanished">
            <numerusform>%n Kreis</numerusform>
            <numerusform variants="yes"><lengthvariant>%n Kreise</lengthvariant><lengthvariant>%n</lengthvariant></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TMenuItem</name>
    <message>
        <location filename="../MainForm.desc" line="40"/>
        <source>&amp;File</source>
        <comment>Caption</comment>
        <extracomment>File1</extracomment>
        <translation type="unfinished" variants="yes"><lengthvariant></lengthvariant><lengthvariant>&amp;Datei</lengthvariant></translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation type="obsolete">&amp;Beenden</translation>
    </message>
</context>
</TS>
