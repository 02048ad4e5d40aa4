<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>TBoardHighlight</name>
    <message>
        <location filename="../MainForm.desc" line="39"/>
        <source>&amp;Gain Trimmer</source>
        <comment>Title</comment>
        <extracomment>GainHighlight</extracomment>
        <translation>&amp;Verstärkungsabgleich</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="48"/>
        <source>&amp;Offset Trimmer</source>
        <comment>Title</comment>
        <extracomment>OffsetHighlight</extracomment>
        <translation>&amp;Offsetabgleich</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="56"/>
        <source>Input &amp;Range</source>
        <comment>Title</comment>
        <extracomment>RangeHighlight</extracomment>
        <translation>Eingangs&amp;bereich</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="65"/>
        <location filename="../MainForm.desc" line="74"/>
        <source>&amp;Input Terminals</source>
        <comment>Title</comment>
        <extracomment>UpperInputHighlight, LowerInputHighlight</extracomment>
        <translation>&amp;Eingangsklemmen</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="83"/>
        <source>&amp;37-pin Connector</source>
        <comment>Title</comment>
        <extracomment>ConnectorHighlight</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TButton</name>
    <message>
        <location filename="../MainForm.desc" line="112"/>
        <location filename="../MainForm.desc" line="168"/>
        <source>Start</source>
        <comment>Caption</comment>
        <extracomment>GainStartButton, OffsetStartButton</extracomment>
        <translation>Start</translation>
    </message>
</context>
<context>
    <name>TLabel</name>
    <message>
        <location filename="../MainForm.desc" line="119"/>
        <location filename="../MainForm.desc" line="175"/>
        <source>Simulated readings: press Start.</source>
        <comment>Caption</comment>
        <extracomment>GainHint, OffsetHint</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="220"/>
        <source>5V</source>
        <comment>Caption</comment>
        <extracomment>Range5Label</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="225"/>
        <source>10V</source>
        <comment>Caption</comment>
        <extracomment>Range10Label</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <location filename="../MainForm.desc" line="9"/>
        <source>PCI-ZQ16-CAL Setup</source>
        <comment>Caption</comment>
        <extracomment>MainForm</extracomment>
        <translation>PCI-ZQ16-CAL Einrichtung</translation>
    </message>
</context>
<context>
    <name>TMenuItem</name>
    <message>
        <location filename="../MainForm.desc" line="272"/>
        <source>&amp;File</source>
        <comment>Caption</comment>
        <extracomment>File1</extracomment>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="274"/>
        <source>&amp;Exit</source>
        <comment>Caption</comment>
        <extracomment>Exit2</extracomment>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="279"/>
        <source>&amp;Help</source>
        <comment>Caption</comment>
        <extracomment>Help1</extracomment>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="281"/>
        <source>H&amp;ow to use this program</source>
        <comment>Caption</comment>
        <extracomment>Howtousethisprogram1</extracomment>
        <translation>&amp;Bedienung dieses Programms</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="285"/>
        <source>&amp;Technical Support</source>
        <comment>Caption</comment>
        <extracomment>TechnicalSupport1</extracomment>
        <translation>&amp;Technischer Support</translation>
    </message>
</context>
<context>
    <name>TRadioButton</name>
    <message>
        <location filename="../MainForm.desc" line="126"/>
        <location filename="../MainForm.desc" line="182"/>
        <source>Simulated card present</source>
        <comment>Caption</comment>
        <extracomment>GainPresentRadio, OffsetPresentRadio</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="137"/>
        <location filename="../MainForm.desc" line="193"/>
        <source>Simulated card absent</source>
        <comment>Caption</comment>
        <extracomment>GainAbsentRadio, OffsetAbsentRadio</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="232"/>
        <source>±5 V range</source>
        <comment>Caption</comment>
        <extracomment>Range5Radio</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="241"/>
        <source>±10 V range</source>
        <comment>Caption</comment>
        <extracomment>Range10Radio</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRadioPanel</name>
    <message>
        <location filename="../MainForm.desc" line="94"/>
        <source>Gain trimmer: with +4.990 V on channel 0, turn it until channel 0 reads +4.990 V. This example reads no card: the readings come from a simulated card, chosen below.</source>
        <comment>Lines</comment>
        <extracomment>GainPanel</extracomment>
        <translation>Verstärkungsabgleich: Legen Sie +4,990 V an Kanal 0 an und drehen Sie den Trimmer, bis Kanal 0 +4,990 V anzeigt. Dieses Beispiel liest keine Karte: Die Messwerte kommen von einer simulierten Karte, die Sie unten wählen.</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="150"/>
        <source>Offset trimmer: with channel 4 tied to ground, turn it until channel 4 reads 0.000 V. This example reads no card: the readings come from a simulated card, chosen below.</source>
        <comment>Lines</comment>
        <extracomment>OffsetPanel</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="205"/>
        <source>The RANGE jumper sets the input range of all eight channels: the cap on the pins under 5V gives ±5 V, on the pins under 10V ±10 V.</source>
        <comment>Lines</comment>
        <extracomment>RangePanel</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="255"/>
        <source>Screw terminals of the eight analog inputs: CH0-CH3 on the upper block, CH4-CH7 on the lower, each block with its own ground.</source>
        <comment>Lines</comment>
        <extracomment>TerminalPanel</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="266"/>
        <source>I/O connector on the card&apos;s bracket, a 37-pin D-sub: the same eight inputs for a shielded cable.</source>
        <comment>Lines</comment>
        <extracomment>ConnectorPanel</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSetupSupporter</name>
    <message>
        <location filename="../MainForm.desc" line="291"/>
        <source>ORVEL</source>
        <comment>CompanyName</comment>
        <extracomment>SetSup</extracomment>
        <translation>ORVEL</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="292"/>
        <source>PCI-ZQ16</source>
        <comment>CardNameA</comment>
        <extracomment>SetSup</extracomment>
        <translation>PCI-ZQ16</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="293"/>
        <source>PCI-ZQ16</source>
        <comment>CardNameB</comment>
        <extracomment>SetSup</extracomment>
        <translation>PCI-ZQ16</translation>
    </message>
    <message>
        <location filename="../MainForm.desc" line="294"/>
        <source>between 8 am and 5 pm Pacific Time at 1-800-555-0199</source>
        <comment>CallHow</comment>
        <extracomment>SetSup</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
