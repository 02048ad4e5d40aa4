<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>KindMenus</name>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Calibration</source>
        <translation>&amp;Kalibrierung</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown exception</source>
        <translation>Unbekannte Ausnahme</translation>
    </message>
</context>
<context>
    <name>TBoardHighlight</name>
    <message>
        <source>Information circle: a standard or optional feature of the board</source>
        <translation>Informationskreis: eine serienmäßige oder optionale Eigenschaft der Karte</translation>
    </message>
    <message>
        <source>Settings circle: a jumper or switch to set up</source>
        <translation>Einstellungskreis: ein Jumper oder Schalter zum Einstellen</translation>
    </message>
    <message>
        <source>Calibration circle: calibration that drives the board</source>
        <translation>Kalibrierungskreis: eine Kalibrierung, die die Karte ansteuert</translation>
    </message>
</context>
<context>
    <name>TDipSwitch</name>
    <message>
        <source>%1: no setting of the switches makes it</source>
        <translation>%1: keine Stellung der Schalter ergibt diesen Wert</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number</source>
        <translation>„%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>%1 %2, on</source>
        <extracomment>%1 is the block&apos;s name, %2 the number of its focused lever.</extracomment>
        <translation>%1 %2, ein</translation>
    </message>
    <message>
        <source>%1 %2, off</source>
        <extracomment>%1 is the block&apos;s name, %2 the number of its focused lever.</extracomment>
        <translation>%1 %2, aus</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>THelpForm</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>How to use this program</source>
        <translation>So benutzen Sie dieses Programm</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>%1 %2 Series Setup Program</source>
        <extracomment>%1 is the maker&apos;s name, %2 the card&apos;s.</extracomment>
        <translation>Einrichtungsprogramm für die %1 %2 Serie</translation>
    </message>
    <message>
        <source>%1 %2 Setup Program</source>
        <translation>Einrichtungsprogramm für die %1 %2</translation>
    </message>
    <message>
        <source>This program will help you configure the option jumpers and settings associated with this product. You should have the product in-hand when first using this program.</source>
        <translation>Dieses Programm hilft Ihnen, die Jumper und Einstellungen dieses Produkts einzurichten. Halten Sie das Produkt bereit, wenn Sie dieses Programm zum ersten Mal benutzen.</translation>
    </message>
    <message>
        <source>%1 provide information on configuring jumpers and switches.</source>
        <extracomment>%1 is &quot;Yellow circles&quot;, drawn yellow and bold.</extracomment>
        <translation>%1 erklären, wie Jumper und Schalter eingestellt werden.</translation>
    </message>
    <message>
        <source>Yellow circles</source>
        <translation>Gelbe Kreise</translation>
    </message>
    <message>
        <source>%1 are informational only. They provide information on standard and optional features of the product family.</source>
        <extracomment>%1 is &quot;Blue circles&quot;, drawn blue and bold.</extracomment>
        <translation>%1 dienen nur der Information. Sie beschreiben serienmäßige und optionale Eigenschaften der Produktfamilie.</translation>
    </message>
    <message>
        <source>Blue circles</source>
        <translation>Blaue Kreise</translation>
    </message>
    <message>
        <source>%1 handle calibration and types of configuration that require actually controlling the hardware device. Run this setup program again once the card is installed. Repeat the %2 (using the same settings) to configure this program, then perform the %3.</source>
        <extracomment>%1 is &quot;Red circles&quot;, drawn red and bold; %2 &quot;setup circles&quot;, yellow; %3 &quot;calibration circles&quot;, red.</extracomment>
        <translation>%1 behandeln die Kalibrierung und Einstellungen, für die das Gerät selbst angesteuert werden muss. Starten Sie dieses Einrichtungsprogramm erneut, sobald die Karte eingebaut ist. Wiederholen Sie die %2 (mit denselben Einstellungen), um dieses Programm einzurichten, und führen Sie dann die %3 aus.</translation>
    </message>
    <message>
        <source>Red circles</source>
        <translation>Rote Kreise</translation>
    </message>
    <message>
        <source>setup circles</source>
        <translation>Einstellungskreise</translation>
    </message>
    <message>
        <source>calibration circles</source>
        <translation>Kalibrierungskreise</translation>
    </message>
    <message>
        <source>%1 Recommended monitor resolution for this setup program is 1280x960 or larger. On a lower resolution the screen will get crowded quickly. On a higher resolution you will probably want to resize these screens larger.</source>
        <extracomment>%1 is &quot;General Tips:&quot;, drawn bold.</extracomment>
        <translation>%1 Für dieses Einrichtungsprogramm wird eine Bildschirmauflösung von 1280x960 oder mehr empfohlen. Bei einer niedrigeren Auflösung wird der Bildschirm schnell voll. Bei einer höheren Auflösung werden Sie diese Fenster wahrscheinlich größer ziehen wollen.</translation>
    </message>
    <message>
        <source>General Tips:</source>
        <translation>Allgemeine Tipps:</translation>
    </message>
    <message>
        <source>Mouse over the highlight circles to see configuration or information popups for %1, %2, and %3. Click a highlight circle to make its popup remain on-screen. You can have all or as many of these popups onscreen at the same time as you desire.</source>
        <extracomment>%1, %2 and %3 are the kinds of circle, drawn yellow, blue and red.</extracomment>
        <translation>Fahren Sie mit der Maus über die hervorgehobenen Kreise, um Fenster zu %1, %2 und %3 zu sehen. Klicken Sie auf einen Kreis, damit sein Fenster geöffnet bleibt. Sie können beliebig viele dieser Fenster gleichzeitig geöffnet haben.</translation>
    </message>
    <message>
        <source>setup</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>features</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>%1 Make sure to set the jumpers for each option group %2 the configuration options for each port are handled identically; this program only shows the setup once, but you need to perform this setup for each group of options on your device.</source>
        <extracomment>%1 is &quot;Note:&quot;, drawn bold; %2 is a dash.</extracomment>
        <translation>%1 Stellen Sie die Jumper für jede Optionsgruppe ein %2 die Einstellungen sind für jeden Anschluss gleich; dieses Programm zeigt die Einrichtung nur einmal, Sie müssen sie aber für jede Optionsgruppe Ihres Geräts vornehmen.</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>To see a list of %1 cards installed, click &quot;%2&quot; under the File menu.</source>
        <extracomment>%1 is the card&apos;s name, %2 the caption of the item of the File menu that lists them.</extracomment>
        <translation>Eine Liste der eingebauten %1 Karten zeigt „%2“ im Menü Datei.</translation>
    </message>
</context>
<context>
    <name>TMemoForm</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TPopupForm</name>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>TRotarySwitch</name>
    <message>
        <source>position %1</source>
        <translation>Stellung %1</translation>
    </message>
</context>
<context>
    <name>TSetupSupporter</name>
    <message>
        <source>Display %1 Cards Installed</source>
        <extracomment>%1 is the card&apos;s name.</extracomment>
        <translation>Eingebaute %1 Karten anzeigen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>%1 Series Setup Program</source>
        <extracomment>The heading of the main window; %1 is the card&apos;s name.</extracomment>
        <translation>Einrichtungsprogramm für die %1 Serie</translation>
    </message>
    <message>
        <source>%1 Setup Program</source>
        <translation>Einrichtungsprogramm für die %1</translation>
    </message>
    <message>
        <source>No Card Found In Registry</source>
        <translation>Keine Karte in der Registrierung gefunden</translation>
    </message>
    <message>
        <source>No %1 Series Card Found</source>
        <extracomment>The heading of the main window; %1 is the card&apos;s name.</extracomment>
        <translation>Keine Karte der %1 Serie gefunden</translation>
    </message>
    <message>
        <source>No %1 Found</source>
        <translation>Keine %1 gefunden</translation>
    </message>
    <message>
        <source>%1 Cards installed</source>
        <extracomment>The caption of the window listing the cards; %1 is the card&apos;s name.</extracomment>
        <translation>Eingebaute %1 Karten</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <extracomment>The start of a line of the calibration run; %1 is the channel&apos;s number.</extracomment>
        <translation>Kanal %1</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Error: calibration begun, but OnGetCalibString isn&apos;t assigned.</source>
        <translation>Fehler: Die Kalibrierung hat begonnen, aber OnGetCalibString ist nicht zugewiesen.</translation>
    </message>
    <message>
        <source>OnGetCalibString Not Assigned</source>
        <translation>OnGetCalibString nicht zugewiesen</translation>
    </message>
    <message>
        <source>Total A/D failure. The card may not be installed, or it may be installed at a different base address.</source>
        <translation>Totalausfall der A/D-Wandlung. Die Karte ist vielleicht nicht eingebaut oder unter einer anderen Basisadresse eingebaut.</translation>
    </message>
    <message>
        <source>Total A/D failure</source>
        <translation>Totalausfall der A/D-Wandlung</translation>
    </message>
</context>
<context>
    <name>TTechForm</name>
    <message>
        <source>Technical Support</source>
        <translation>Technische Unterstützung</translation>
    </message>
    <message>
        <source>There are several ways to get technical support. First and fastest is to skim the relevant sections of the manual. However, some questions require personal assistance, and %1 stands ready to provide that help. You can call us %2 for any of your product questions.</source>
        <extracomment>%1 is the maker&apos;s name, %2 when and how to call, as &quot;between 8 am and 5 pm&quot;.</extracomment>
        <translation>Es gibt mehrere Wege zu technischer Unterstützung. Der erste und schnellste ist, die betreffenden Abschnitte des Handbuchs zu überfliegen. Manche Fragen brauchen jedoch persönliche Hilfe, und %1 steht bereit, sie zu leisten. Sie können uns %2 mit allen Fragen zu Ihrem Produkt anrufen.</translation>
    </message>
    <message>
        <source>In order to provide the best and fastest support possible, we ask that you be at your computer when you call, and have the %1 product manual and Software Master CD at hand.</source>
        <extracomment>%1 is the maker&apos;s name.</extracomment>
        <translation>Damit wir Ihnen so gut und schnell wie möglich helfen können, bitten wir Sie, beim Anruf an Ihrem Computer zu sitzen und das Produkthandbuch von %1 und die Software Master CD bereitzuhalten.</translation>
    </message>
</context>
<context>
    <name>TThreeJumper</name>
    <message>
        <source>No jumper cap</source>
        <translation>Keine Steckbrücke</translation>
    </message>
    <message>
        <source>Jumper cap on the left pin pair</source>
        <translation>Steckbrücke auf dem linken Stiftpaar</translation>
    </message>
    <message>
        <source>Jumper cap on the right pin pair</source>
        <translation>Steckbrücke auf dem rechten Stiftpaar</translation>
    </message>
</context>
<context>
    <name>TTwoJumper</name>
    <message>
        <source>cap fitted</source>
        <translation>Brücke gesteckt</translation>
    </message>
    <message>
        <source>cap removed</source>
        <translation>Brücke entfernt</translation>
    </message>
</context>
<context>
    <name>WebGuideExport</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; lists the cards installed in the computer: it is in the setup program on that computer, not in this page.</source>
        <translation>„%1“ zeigt die im Computer eingebauten Karten: Das gibt es nur im Setup-Programm auf diesem Computer, nicht auf dieser Seite.</translation>
    </message>
    <message>
        <source>The calibration of %1 runs on the card in the computer: it is in the setup program on that computer, not in this page.</source>
        <translation>Die Kalibrierung von %1 läuft auf der Karte im Computer: Sie gibt es nur im Setup-Programm auf diesem Computer, nicht auf dieser Seite.</translation>
    </message>
</context>
</TS>
