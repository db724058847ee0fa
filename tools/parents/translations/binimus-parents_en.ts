<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Import</name>
    <message numerus="yes">
        <source>only %n closed region(s) after cleaning, at least %1 are needed: the outlines are open or too faint, so the paint would spill over the page. Try a sharper scan, or close the outlines with a dark pen</source>
        <translation>
            <numerusform>only %n closed region after cleaning, at least %1 are needed: the outlines are open or too faint, so the paint would spill over the page. Try a sharper scan, or close the outlines with a dark pen</numerusform>
            <numerusform>only %n closed regions after cleaning, at least %1 are needed: the outlines are open or too faint, so the paint would spill over the page. Try a sharper scan, or close the outlines with a dark pen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>most of the drawing&apos;s detail is lost at the page&apos;s size: %n of its %1 small part(s) would be filled with black. Try a simpler drawing, or one part of it enlarged</source>
        <translation>
            <numerusform>most of the drawing&apos;s detail is lost at the page&apos;s size: %n of its %1 small parts would be filled with black. Try a simpler drawing, or one part of it enlarged</numerusform>
            <numerusform>most of the drawing&apos;s detail is lost at the page&apos;s size: %n of its %1 small parts would be filled with black. Try a simpler drawing, or one part of it enlarged</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>details of %n small part(s) were filled with black: at the page&apos;s size they are too small to colour</source>
        <translation>
            <numerusform>details of %n small part were filled with black: at the page&apos;s size it is too small to colour</numerusform>
            <numerusform>details of %n small parts were filled with black: at the page&apos;s size they are too small to colour</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message numerus="yes">
        <source>%n page(s) in the album.</source>
        <translation>
            <numerusform>%n page in the album.</numerusform>
            <numerusform>%n pages in the album.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>binimus::parents::AddDrawingsPage</name>
    <message numerus="yes">
        <source>%n page(s) of &quot;%1&quot; are in the book; the child sees them at the book&apos;s next start.</source>
        <translation>
            <numerusform>%n page of &quot;%1&quot; is in the book; the child sees it at the book&apos;s next start.</numerusform>
            <numerusform>%n pages of &quot;%1&quot; are in the book; the child sees them at the book&apos;s next start.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>binimus::parents::AlbumPage</name>
    <message numerus="yes">
        <source>%n page(s) saved in %1.</source>
        <translation>
            <numerusform>%n page saved in %1.</numerusform>
            <numerusform>%n pages saved in %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n page(s) sent to the printer.</source>
        <translation>
            <numerusform>%n page sent to the printer.</numerusform>
            <numerusform>%n pages sent to the printer.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>binimus::parents::BookPage</name>
    <message numerus="yes">
        <source>%1 — %n page(s)</source>
        <translation>
            <numerusform>%1 — %n page</numerusform>
            <numerusform>%1 — %n pages</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>binimus::parents::ChildPagesPage</name>
    <message numerus="yes">
        <source>The child has coloured %n page(s).</source>
        <translation>
            <numerusform>The child has coloured %n page.</numerusform>
            <numerusform>The child has coloured %n pages.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n coloured page(s) cleared.</source>
        <translation>
            <numerusform>%n coloured page cleared.</numerusform>
            <numerusform>%n coloured pages cleared.</numerusform>
        </translation>
    </message>
</context>
</TS>
