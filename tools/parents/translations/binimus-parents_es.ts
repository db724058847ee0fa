<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Album</name>
    <message>
        <source>%1, page %2</source>
        <translation>%1, página %2</translation>
    </message>
    <message>
        <source>%1 — coloured on %2</source>
        <translation>%1 — coloreada el %2</translation>
    </message>
    <message>
        <source>The album cannot be laid out on this printer or file.</source>
        <translation>El álbum no se puede componer en esta impresora o archivo.</translation>
    </message>
    <message>
        <source>The child&apos;s album</source>
        <translation>El álbum del niño</translation>
    </message>
    <message>
        <source>There is no coloured page to put in the album.</source>
        <translation>No hay ninguna página coloreada para poner en el álbum.</translation>
    </message>
</context>
<context>
    <name>BookCatalogue</name>
    <message>
        <source>%1 is already there.</source>
        <translation>%1 ya existe.</translation>
    </message>
    <message>
        <source>The drawing &quot;%1&quot; lies outside the book (a link): it is left as it is.</source>
        <translation>El dibujo «%1» está fuera del libro (es un enlace): se deja como está.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; came with Binimus: it can be hidden, not removed.</source>
        <translation>«%1» viene con Binimus: se puede ocultar, no quitar.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>No se puede crear la carpeta %1.</translation>
    </message>
    <message>
        <source>The folder %1 leads outside the book (a link).</source>
        <translation>La carpeta %1 lleva fuera del libro (es un enlace).</translation>
    </message>
    <message>
        <source>The logo %1 is no longer there: the book changed meanwhile.</source>
        <translation>El logo %1 ya no está: el libro ha cambiado mientras tanto.</translation>
    </message>
    <message>
        <source>Nothing can be deleted in %1 (%2).</source>
        <translation>No se puede borrar nada en %1 (%2).</translation>
    </message>
    <message>
        <source>The folder %1 cannot be opened (%2).</source>
        <translation>No se puede abrir la carpeta %1 (%2).</translation>
    </message>
    <message>
        <source>Nothing can be written in %1 (%2).</source>
        <translation>No se puede escribir en %1 (%2).</translation>
    </message>
    <message>
        <source>The folder %1 cannot be moved (%2).</source>
        <translation>No se puede mover la carpeta %1 (%2).</translation>
    </message>
    <message>
        <source>The logo %1 cannot be moved (%2).</source>
        <translation>No se puede mover el logo %1 (%2).</translation>
    </message>
</context>
<context>
    <name>BookInUse</name>
    <message>
        <source>Binimus is open on this book now; close it and try again.</source>
        <translation>Binimus está abierto en este libro; ciérralo y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>A drawing is being added to this book right now; try again when it is done.</source>
        <translation>Se está añadiendo un dibujo a este libro en este momento; vuelva a intentarlo cuando termine.</translation>
    </message>
</context>
<context>
    <name>BookLocation</name>
    <message>
        <source>There is no book at %1. Start Binimus once, or choose the book&apos;s folder.</source>
        <translation>No hay ningún libro en %1. Abra Binimus una vez, o elija la carpeta del libro.</translation>
    </message>
    <message>
        <source>The folder %1 is not a whole Binimus book: its &quot;logos&quot; or &quot;dibujos&quot; folder is missing. Nothing was changed.</source>
        <translation>La carpeta %1 no es un libro de Binimus completo: le falta la carpeta «logos» o «dibujos». No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>The book at %1 cannot be changed (it is read-only). Its pages can be looked at and printed.</source>
        <translation>El libro de %1 no se puede cambiar (es de solo lectura). Sus páginas se pueden ver e imprimir.</translation>
    </message>
</context>
<context>
    <name>ColouredPages</name>
    <message>
        <source>%1, page %2</source>
        <translation>%1, página %2</translation>
    </message>
    <message>
        <source>its folder lies outside the book (a link)</source>
        <translation>su carpeta está fuera del libro (es un enlace)</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>&quot;%1&quot; has no logo, so it is not in the catalogue</source>
        <translation>«%1» no tiene logo, así que no está en el catálogo</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is drawing %2 of %3 in the catalogue</source>
        <translation>«%1» es el dibujo %2 de %3 en el catálogo</translation>
    </message>
    <message>
        <source>, after &quot;%1&quot;</source>
        <translation>, después de «%1»</translation>
    </message>
    <message>
        <source>, before &quot;%1&quot;</source>
        <translation>, antes de «%1»</translation>
    </message>
    <message>
        <source>Page %1 of &quot;%2&quot; from %3: %4 x %5 pixels, %6 closed regions, %7.</source>
        <translation>Página %1 de «%2» desde %3: %4 x %5 píxeles, %6 zonas cerradas, %7.</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>el disco está lleno</translation>
    </message>
    <message>
        <source>the disk quota is used up</source>
        <translation>se ha agotado la cuota del disco</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>el disco es de solo lectura</translation>
    </message>
    <message>
        <source>this account may not write there</source>
        <translation>esta cuenta no puede escribir ahí</translation>
    </message>
    <message>
        <source>cannot write in the book (%1)</source>
        <translation>no se puede escribir en el libro (%1)</translation>
    </message>
    <message>
        <source>cannot move the logo into the book (%1)</source>
        <translation>no se puede mover el logo al libro (%1)</translation>
    </message>
    <message>
        <source>something of that name is there</source>
        <translation>ya hay algo con ese nombre</translation>
    </message>
    <message>
        <source>cannot move the drawing into the book (%1)</source>
        <translation>no se puede mover el dibujo al libro (%1)</translation>
    </message>
    <message>
        <source>a folder of that name appeared</source>
        <translation>apareció una carpeta con ese nombre</translation>
    </message>
    <message>
        <source>cannot open the drawing&apos;s folder (%1)</source>
        <translation>no se puede abrir la carpeta del dibujo (%1)</translation>
    </message>
    <message>
        <source>%1 is already in the drawing&apos;s folder (a page after a gap, or a link); move it out and try again</source>
        <translation>%1 ya está en la carpeta del dibujo (una página tras un hueco, o un enlace); sáquela de ahí y vuelva a intentarlo</translation>
    </message>
    <message>
        <source>cannot move the pages into the book (%1)</source>
        <translation>no se pueden mover las páginas al libro (%1)</translation>
    </message>
    <message>
        <source>the name is empty: give the drawing a name, e.g. &quot;dinosaur&quot;</source>
        <translation>el nombre está vacío: ponga un nombre al dibujo, por ejemplo «dinosaurio»</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; has a folder separator (/, \ or :): use a plain name such as &quot;dinosaur&quot;</source>
        <translation>el nombre «%1» tiene un separador de carpetas (/, \ o :): use un nombre sencillo como «dinosaurio»</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; starts with a dot or has &quot;..&quot;: use a plain name such as &quot;dinosaur&quot;</source>
        <translation>el nombre «%1» empieza por un punto o tiene «..»: use un nombre sencillo como «dinosaurio»</translation>
    </message>
    <message>
        <source>the name has a control character: use a plain name such as &quot;dinosaur&quot;</source>
        <translation>el nombre tiene un carácter de control: use un nombre sencillo como «dinosaurio»</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; starts or ends with a space: leave the spaces out</source>
        <translation>el nombre «%1» empieza o acaba con un espacio: quite los espacios</translation>
    </message>
    <message>
        <source>the name is too long: keep it under 200 bytes</source>
        <translation>el nombre es demasiado largo: que no pase de 200 bytes</translation>
    </message>
    <message>
        <source>the name &quot;%1&quot; is too short for the catalogue</source>
        <translation>el nombre «%1» es demasiado corto para el catálogo</translation>
    </message>
    <message>
        <source>%1 is not a Binimus book (it needs the folders &quot;logos&quot; and &quot;dibujos&quot;). Give the program folder with --book FOLDER</source>
        <translation>%1 no es un libro de Binimus (necesita las carpetas «logos» y «dibujos»). Indique la carpeta del programa con --book CARPETA</translation>
    </message>
    <message>
        <source>the folder &quot;logos&quot; or &quot;dibujos&quot; of %1 leads outside the book (a link); nothing is written there</source>
        <translation>la carpeta «logos» o «dibujos» de %1 lleva fuera del libro (un enlace); no se escribe nada ahí</translation>
    </message>
    <message>
        <source>another drawing is being added to %1 right now; try again when it has finished</source>
        <translation>ahora mismo se está añadiendo otro dibujo a %1; vuelva a intentarlo cuando termine</translation>
    </message>
    <message>
        <source>the book already has a drawing &quot;%1&quot;. Add --append to add pages to it, or choose another name</source>
        <translation>el libro ya tiene un dibujo «%1». Use --append para añadirle páginas, o elija otro nombre</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a logo but no drawing folder; choose another name</source>
        <translation>«%1» tiene logo pero no carpeta de dibujo; elija otro nombre</translation>
    </message>
    <message>
        <source>the folder of &quot;%1&quot; leads outside the book (a link); nothing is written there</source>
        <translation>la carpeta de «%1» lleva fuera del libro (un enlace); no se escribe nada ahí</translation>
    </message>
    <message>
        <source>a name with &quot;%1&quot; makes a small drawing. Add --small, or choose another name</source>
        <translation>un nombre con «%1» es de un dibujo para los más pequeños. Use --small, o elija otro nombre</translation>
    </message>
    <message>
        <source>the pictures hold %1 pages; at most %2 pages are added at one time. Add them in parts, with --append</source>
        <translation>las imágenes tienen %1 páginas; se añaden como mucho %2 páginas de una vez. Añádalas por partes, con --append</translation>
    </message>
    <message>
        <source>the drawing would have too many pages</source>
        <translation>el dibujo tendría demasiadas páginas</translation>
    </message>
    <message>
        <source>%1 is already in the folder of &quot;%2&quot;, after a gap, where a new page goes. Move it out of the drawing&apos;s folder and try again</source>
        <translation>%1 ya está en la carpeta de «%2», tras un hueco, donde va una página nueva. Sáquela de la carpeta del dibujo y vuelva a intentarlo</translation>
    </message>
    <message>
        <source>%1 in the folder of &quot;%2&quot; is a coloured page left from an earlier page %3 and would hide the new one. Move it out of the drawing&apos;s folder and try again</source>
        <translation>%1 en la carpeta de «%2» es una página coloreada que quedó de una página %3 anterior y taparía la nueva. Sáquela de la carpeta del dibujo y vuelva a intentarlo</translation>
    </message>
    <message>
        <source>cannot write page %1: %2</source>
        <translation>no se puede escribir la página %1: %2</translation>
    </message>
    <message>
        <source>cannot write the logo: %1</source>
        <translation>no se puede escribir el logo: %1</translation>
    </message>
    <message>
        <source>the logo: %1</source>
        <translation>el logo: %1</translation>
    </message>
    <message>
        <source>no lines found: the picture is blank or too faint. Try a darker scan or a picture with black outlines on white</source>
        <translation>no se encontraron líneas: la imagen está en blanco o es demasiado clara. Pruebe un escaneo más oscuro o una imagen con contornos negros sobre blanco</translation>
    </message>
    <message>
        <source>it looks like a photo or a painted picture, not a line drawing: the book needs black outlines on white paper. Try a colouring page, or draw over the picture&apos;s outlines with a dark pen and scan that</source>
        <translation>parece una foto o un cuadro pintado, no un dibujo de líneas: el libro necesita contornos negros sobre papel blanco. Pruebe con una página para colorear, o repase los contornos de la imagen con un rotulador oscuro y escanéela</translation>
    </message>
    <message numerus="yes">
        <source>only %n closed region(s) after cleaning, at least %1 are needed: the outlines are open or too faint, so the paint would spill over the page. Try a sharper scan, or close the outlines with a dark pen</source>
        <translation>
            <numerusform>solo queda %n zona cerrada tras limpiar, hacen falta al menos %1: los contornos están abiertos o son demasiado claros, así que la pintura se saldría por la página. Pruebe un escaneo más nítido, o cierre los contornos con un rotulador oscuro</numerusform>
            <numerusform>solo quedan %n zonas cerradas tras limpiar, hacen falta al menos %1: los contornos están abiertos o son demasiado claros, así que la pintura se saldría por la página. Pruebe un escaneo más nítido, o cierre los contornos con un rotulador oscuro</numerusform>
        </translation>
    </message>
    <message>
        <source>it could not be cleaned to the book&apos;s page standard (%1). Try a cleaner scan or a simpler drawing</source>
        <translation>no se pudo limpiar hasta la norma de página del libro (%1). Pruebe un escaneo más limpio o un dibujo más sencillo</translation>
    </message>
    <message>
        <source>detailed, for older children: more than 40 regions to fill</source>
        <translation>detallada, para niños mayores: más de 40 zonas para pintar</translation>
    </message>
    <message>
        <source>page %1 was already there after a gap; it now follows the new pages</source>
        <translation>la página %1 ya estaba tras un hueco; ahora sigue a las páginas nuevas</translation>
    </message>
    <message>
        <source>Refused: %1.</source>
        <translation>No aceptada: %1.</translation>
    </message>
    <message>
        <source>Note: %1.</source>
        <translation>Nota: %1.</translation>
    </message>
    <message>
        <source>Nothing was added; the book is as it was.</source>
        <translation>No se ha añadido nada; el libro está como estaba.</translation>
    </message>
    <message>
        <source>%1: page %2 cannot be read</source>
        <translation>%1: no se puede leer la página %2</translation>
    </message>
    <message>
        <source>%1: the picture is too large (%2 x %3 pixels); scan at a lower resolution</source>
        <translation>%1: la imagen es demasiado grande (%2 x %3 píxeles); escanee con menos resolución</translation>
    </message>
    <message>
        <source>%1: not a picture that can be read (%2). Pictures may be PNG, JPEG, BMP, GIF, WebP, TIFF, SVG or PDF</source>
        <translation>%1: no es una imagen que se pueda leer (%2). Las imágenes pueden ser PNG, JPEG, BMP, GIF, WebP, TIFF, SVG o PDF</translation>
    </message>
    <message>
        <source>%1: not an SVG picture that can be drawn</source>
        <translation>%1: no es una imagen SVG que se pueda dibujar</translation>
    </message>
    <message>
        <source>%1: page %2 has no size</source>
        <translation>%1: la página %2 no tiene tamaño</translation>
    </message>
    <message>
        <source>%1: page %2 cannot be drawn</source>
        <translation>%1: no se puede dibujar la página %2</translation>
    </message>
    <message>
        <source>a PDF</source>
        <translation>un PDF</translation>
    </message>
    <message>
        <source>an SVG picture</source>
        <translation>una imagen SVG</translation>
    </message>
    <message>
        <source>a compressed SVG picture</source>
        <translation>una imagen SVG comprimida</translation>
    </message>
    <message>
        <source>a PNG picture</source>
        <translation>una imagen PNG</translation>
    </message>
    <message>
        <source>a JPEG picture</source>
        <translation>una imagen JPEG</translation>
    </message>
    <message>
        <source>a GIF picture</source>
        <translation>una imagen GIF</translation>
    </message>
    <message>
        <source>a BMP picture</source>
        <translation>una imagen BMP</translation>
    </message>
    <message>
        <source>a WebP picture</source>
        <translation>una imagen WebP</translation>
    </message>
    <message>
        <source>a TIFF picture</source>
        <translation>una imagen TIFF</translation>
    </message>
    <message>
        <source>a HEIC photo</source>
        <translation>una foto HEIC</translation>
    </message>
    <message>
        <source>an AVIF picture</source>
        <translation>una imagen AVIF</translation>
    </message>
    <message>
        <source>not a picture</source>
        <translation>no es una imagen</translation>
    </message>
    <message>
        <source>%1: no such file, or it cannot be read (%2)</source>
        <translation>%1: no existe ese archivo, o no se puede leer (%2)</translation>
    </message>
    <message>
        <source>%1: not a plain file (a folder, device or pipe is not read)</source>
        <translation>%1: no es un archivo normal (no se leen carpetas, dispositivos ni tuberías)</translation>
    </message>
    <message>
        <source>%1: the file is too large (%2 MB; at most %3 MB are read)</source>
        <translation>%1: el archivo es demasiado grande (%2 MB; se leen como mucho %3 MB)</translation>
    </message>
    <message>
        <source>%1: cannot be read (%2)</source>
        <translation>%1: no se puede leer (%2)</translation>
    </message>
    <message>
        <source>%1 page %2</source>
        <translation>%1 página %2</translation>
    </message>
    <message>
        <source>%1: not a picture that can be read. Pictures may be PNG, JPEG, BMP, GIF, WebP, TIFF, SVG or PDF</source>
        <translation>%1: no es una imagen que se pueda leer. Las imágenes pueden ser PNG, JPEG, BMP, GIF, WebP, TIFF, SVG o PDF</translation>
    </message>
    <message>
        <source>%1: this is %2 (as %3 save photos), which cannot be read here. Save it as JPEG or PNG first: open it in a photo viewer and export it, or share it as JPEG</source>
        <translation>%1: es %2 (como guardan las fotos %3), que aquí no se puede leer. Guárdela antes como JPEG o PNG: ábrala en un visor de fotos y expórtela, o compártala como JPEG</translation>
    </message>
    <message>
        <source>iPhones and many phones</source>
        <translation>los iPhone y muchos móviles</translation>
    </message>
    <message>
        <source>some phones and web sites</source>
        <translation>algunos móviles y sitios web</translation>
    </message>
    <message>
        <source>%1: this file is %2, not %3</source>
        <translation>%1: este archivo es %2, no %3</translation>
    </message>
    <message>
        <source>%1: not a PDF that can be read (is it protected by a password or damaged?)</source>
        <translation>%1: no es un PDF que se pueda leer (¿está protegido con contraseña o dañado?)</translation>
    </message>
    <message>
        <source>%1: the SVG is larger than %2 MB</source>
        <translation>%1: el SVG ocupa más de %2 MB</translation>
    </message>
    <message>
        <source>%1: not an SVG picture</source>
        <translation>%1: no es una imagen SVG</translation>
    </message>
    <message>
        <source>%1: the compressed SVG cannot be unpacked</source>
        <translation>%1: el SVG comprimido no se puede descomprimir</translation>
    </message>
    <message>
        <source>%1: the compressed SVG is damaged</source>
        <translation>%1: el SVG comprimido está dañado</translation>
    </message>
    <message>
        <source>%1: the compressed SVG unpacks to more than %2 MB</source>
        <translation>%1: el SVG comprimido ocupa más de %2 MB al descomprimirlo</translation>
    </message>
    <message>
        <source>%1: the compressed SVG is cut short</source>
        <translation>%1: el SVG comprimido está cortado</translation>
    </message>
    <message>
        <source>%1: the SVG cannot be used: it embeds something that is not a PNG, JPEG, GIF, BMP, WebP or TIFF picture</source>
        <translation>%1: el SVG no se puede usar: incluye algo que no es una imagen PNG, JPEG, GIF, BMP, WebP o TIFF</translation>
    </message>
    <message>
        <source>%1: the SVG cannot be used: it refers to &quot;%2&quot; outside itself; an SVG may only embed its pictures (as &quot;data:&quot;)</source>
        <translation>%1: el SVG no se puede usar: hace referencia a «%2» fuera de sí mismo; un SVG solo puede llevar sus imágenes dentro (como «data:»)</translation>
    </message>
    <message>
        <source>%1: the SVG cannot be used: it refers to a style sheet outside itself</source>
        <translation>%1: el SVG no se puede usar: hace referencia a una hoja de estilo fuera de sí mismo</translation>
    </message>
    <message>
        <source>%1: the SVG cannot be used: it declares an entity read from outside itself</source>
        <translation>%1: el SVG no se puede usar: declara una entidad que se lee de fuera de sí mismo</translation>
    </message>
    <message>
        <source>%1: the SVG cannot be used: it is not well-formed XML (%2)</source>
        <translation>%1: el SVG no se puede usar: no es XML bien formado (%2)</translation>
    </message>
    <message>
        <source>%1: this file is %2, not %3; it was read as such</source>
        <translation>%1: este archivo es %2, no %3; se leyó como tal</translation>
    </message>
    <message>
        <source>mostly solid black areas: a silhouette or a drawing with large filled parts, which leaves little to colour. Try a drawing of outlines</source>
        <translation>casi todo son zonas de negro macizo: una silueta o un dibujo con grandes partes rellenas, que deja poco para colorear. Pruebe con un dibujo de contornos</translation>
    </message>
    <message numerus="yes">
        <source>most of the drawing&apos;s detail is lost at the page&apos;s size: %n of its %1 small part(s) would be filled with black. Try a simpler drawing, or one part of it enlarged</source>
        <translation>
            <numerusform>al tamaño de la página se pierde casi todo el detalle del dibujo: %n de sus %1 partes pequeñas quedaría rellena de negro. Pruebe con un dibujo más sencillo, o con una parte de él ampliada</numerusform>
            <numerusform>al tamaño de la página se pierde casi todo el detalle del dibujo: %n de sus %1 partes pequeñas quedarían rellenas de negro. Pruebe con un dibujo más sencillo, o con una parte de él ampliada</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>details of %n small part(s) were filled with black: at the page&apos;s size they are too small to colour</source>
        <translation>
            <numerusform>se rellenó de negro el detalle de %n parte pequeña: al tamaño de la página es demasiado pequeña para colorearla</numerusform>
            <numerusform>se rellenó de negro el detalle de %n partes pequeñas: al tamaño de la página son demasiado pequeñas para colorearlas</numerusform>
        </translation>
    </message>
    <message>
        <source>close lines ran together into solid black in places (%1 % of the ink)</source>
        <translation>en algunos sitios las líneas muy juntas se unieron en negro macizo (el %1 % de la tinta)</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Left out (it cannot be read): %1</source>
        <translation>Omitida (no se puede leer): %1</translation>
    </message>
    <message numerus="yes">
        <source>%n page(s) in the album.</source>
        <translation>
            <numerusform>%n página en el álbum.</numerusform>
            <numerusform>%n páginas en el álbum.</numerusform>
        </translation>
    </message>
    <message>
        <source>The book&apos;s folder.</source>
        <translation>La carpeta del libro.</translation>
    </message>
    <message>
        <source>Print every coloured page on this printer, no window.</source>
        <translation>Imprimir todas las páginas coloreadas en esta impresora, sin ventana.</translation>
    </message>
    <message>
        <source>Pictures or PDF files to add as a drawing.</source>
        <translation>Imágenes o archivos PDF que añadir como un dibujo.</translation>
    </message>
    <message>
        <source>Save every coloured page as a PDF album, no window (&quot;-&quot;: to standard output). Only a new file or a plain file is written, never inside the book.</source>
        <translation>Guarda todas las páginas coloreadas como un álbum PDF, sin ventana (&quot;-&quot;: a la salida estándar). Solo se escribe un archivo nuevo o un archivo normal, nunca dentro del libro.</translation>
    </message>
    <message>
        <source>Add drawings to Binimus, keep or clear the child&apos;s pages, print the album, set how the book behaves.</source>
        <translation>Añadir dibujos a Binimus, guardar o borrar las páginas del niño, imprimir el álbum, ajustar cómo se comporta el libro.</translation>
    </message>
    <message>
        <source>Open the window at a part: add, book, pages, album or settings.</source>
        <translation>Abrir la ventana en una parte: add, book, pages, album o settings.</translation>
    </message>
    <message>
        <source>Set the book&apos;s settings, no window: KEY=VALUE, more than one may follow (sound=off size=1.5 drawing=click stay=on).</source>
        <translation>Cambiar los ajustes del libro, sin ventana: CLAVE=VALOR, pueden seguir varios (sound=off size=1.5 drawing=click stay=on).</translation>
    </message>
    <message>
        <source>Print the book&apos;s settings in force, no window; only those of the KEYs that follow, if any.</source>
        <translation>Mostrar los ajustes vigentes del libro, sin ventana; solo los de las CLAVES que sigan, si las hay.</translation>
    </message>
</context>
<context>
    <name>PageStandard</name>
    <message>
        <source>%1 x %2 is larger than %3 x %4</source>
        <translation>%1 x %2 es mayor que %3 x %4</translation>
    </message>
    <message>
        <source>ink within %1 pixels of the edge</source>
        <translation>tinta a menos de %1 píxeles del borde</translation>
    </message>
    <message>
        <source>%1 specks under %2 pixels</source>
        <translation>%1 motas de menos de %2 píxeles</translation>
    </message>
    <message>
        <source>%1 regions under %2 pixels, at most %3 allowed</source>
        <translation>%1 zonas de menos de %2 píxeles, se permiten como mucho %3</translation>
    </message>
    <message>
        <source>%1 closed regions, fewer than %2</source>
        <translation>%1 zonas cerradas, menos de %2</translation>
    </message>
    <message>
        <source>%1 slivers: regions mostly under %2 pixels wide</source>
        <translation>%1 rendijas: zonas casi todas de menos de %2 píxeles de ancho</translation>
    </message>
    <message>
        <source>strokes thinner than %1 pixels</source>
        <translation>trazos de menos de %1 píxeles</translation>
    </message>
    <message>
        <source>outlines thinner than %1 pixels</source>
        <translation>contornos de menos de %1 píxeles</translation>
    </message>
    <message>
        <source>%1 of the drawing&apos;s %2 parts filled with black, at most %3 allowed</source>
        <translation>%1 de las %2 partes del dibujo rellenas de negro, como mucho se permiten %3</translation>
    </message>
    <message>
        <source>%1 % of the ink in solid masses the drawing did not have, at most %2 %</source>
        <translation>el %1 % de la tinta en masas negras que el dibujo no tenía, como mucho el %2 %</translation>
    </message>
</context>
<context>
    <name>SettingsCommand</name>
    <message>
        <source>on or off</source>
        <translation>on u off</translation>
    </message>
    <message>
        <source>drag or click</source>
        <translation>drag o click</translation>
    </message>
    <message>
        <source>fill, design or a factor from %1 to %2</source>
        <translation>fill, design o un factor de %1 a %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a setting; the settings are %2.</source>
        <translation>«%1» no es un ajuste; los ajustes son %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a value of %2; it takes %3.</source>
        <translation>«%1» no es un valor de %2; admite %3.</translation>
    </message>
    <message>
        <source>Nothing to set: give KEY=VALUE; the settings are %1.</source>
        <translation>Nada que cambiar: indique CLAVE=VALOR; los ajustes son %1.</translation>
    </message>
    <message>
        <source>The settings cannot be written: %1</source>
        <translation>No se pueden guardar los ajustes: %1</translation>
    </message>
</context>
<context>
    <name>binimus::parents</name>
    <message>
        <source>it is a link; the album is written only to a plain file (name the file the link leads to, or another name)</source>
        <translation>es un enlace; el álbum solo se escribe en un archivo normal (indica el archivo al que lleva el enlace, u otro nombre)</translation>
    </message>
    <message>
        <source>it is a folder; name a file inside it, such as album.pdf</source>
        <translation>es una carpeta; indica un archivo dentro de ella, como album.pdf</translation>
    </message>
    <message>
        <source>it is a pipe; the album is written only to a plain file (&quot;-&quot; writes it to standard output)</source>
        <translation>es una tubería; el álbum solo se escribe en un archivo normal (&quot;-&quot; lo escribe en la salida estándar)</translation>
    </message>
    <message>
        <source>it is a device; the album is written only to a plain file</source>
        <translation>es un dispositivo; el álbum solo se escribe en un archivo normal</translation>
    </message>
    <message>
        <source>it is not a plain file; the album is written only to a plain file</source>
        <translation>no es un archivo normal; el álbum solo se escribe en un archivo normal</translation>
    </message>
    <message>
        <source>there is no folder %1</source>
        <translation>no existe la carpeta %1</translation>
    </message>
    <message>
        <source>it lies inside the child&apos;s book, whose files the album must not replace; save the album somewhere else</source>
        <translation>está dentro del libro del niño, cuyos archivos el álbum no debe sustituir; guarda el álbum en otro sitio</translation>
    </message>
    <message>
        <source>The printer %1 refused the album: %2</source>
        <translation>La impresora %1 ha rechazado el álbum: %2</translation>
    </message>
    <message>
        <source>There is no printer named %1: no printer is set up on this computer.</source>
        <translation>No hay ninguna impresora llamada %1: este ordenador no tiene ninguna impresora configurada.</translation>
    </message>
    <message>
        <source>There is no printer named %1. The printers here are: %2.</source>
        <translation>No hay ninguna impresora llamada %1. Las impresoras que hay son: %2.</translation>
    </message>
    <message>
        <source>No print service is running (CUPS cannot be reached at %1): start it, or print from another computer.</source>
        <translation>No hay ningún servicio de impresión en marcha (no se puede contactar con CUPS en %1): inícialo, o imprime desde otro ordenador.</translation>
    </message>
</context>
<context>
    <name>binimus::parents::AddDrawingsPage</name>
    <message>
        <source>easy to colour</source>
        <translation>fácil de colorear</translation>
    </message>
    <message>
        <source>medium</source>
        <translation>intermedio</translation>
    </message>
    <message>
        <source>many shapes</source>
        <translation>muchas formas</translation>
    </message>
    <message>
        <source>very detailed</source>
        <translation>muy detallado</translation>
    </message>
    <message>
        <source>For the &amp;youngest (big shapes, few colours)</source>
        <translation>Para los más &amp;pequeños (formas grandes, pocos colores)</translation>
    </message>
    <message>
        <source>Add the pages to the drawing of this name</source>
        <translation>Añadir las páginas al dibujo de este nombre</translation>
    </message>
    <message>
        <source>&amp;Show the pages</source>
        <translation>&amp;Ver las páginas</translation>
    </message>
    <message>
        <source>&amp;Add to the book</source>
        <translation>&amp;Añadir al libro</translation>
    </message>
    <message>
        <source>Choose pictures…</source>
        <translation>Elegir imágenes…</translation>
    </message>
    <message>
        <source>Choose a PDF, a scan or a photo of a line drawing (or drop the files here). Each page is cleaned and shown here as the book will show it before anything is added.</source>
        <translation>Elija un PDF, un escaneo o una foto de un dibujo de líneas (o suelte los archivos aquí). Cada página se limpia y se muestra aquí como la mostrará el libro antes de añadir nada.</translation>
    </message>
    <message>
        <source>Name of the drawing:</source>
        <translation>Nombre del dibujo:</translation>
    </message>
    <message>
        <source>Choose pictures</source>
        <translation>Elegir imágenes</translation>
    </message>
    <message>
        <source>Pictures and PDF (*.pdf *.png *.jpg *.jpeg *.svg *.svgz *.tif *.tiff *.bmp *.gif *.webp);;All files (*)</source>
        <translation>Imágenes y PDF (*.pdf *.png *.jpg *.jpeg *.svg *.svgz *.tif *.tiff *.bmp *.gif *.webp);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>This name cannot be used: %1</source>
        <translation>Este nombre no se puede usar: %1</translation>
    </message>
    <message>
        <source>Not taken: %1</source>
        <translation>No aceptada: %1</translation>
    </message>
    <message>
        <source>Every page can go in. Look at them, then press &quot;Add to the book&quot;.</source>
        <translation>Todas las páginas pueden entrar. Mírelas y pulse «Añadir al libro».</translation>
    </message>
    <message>
        <source>Some pages cannot go in (see why above): nothing will be added.</source>
        <translation>Algunas páginas no pueden entrar (vea arriba por qué): no se añadirá nada.</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Empezar de nuevo</translation>
    </message>
    <message>
        <source>The book already has a drawing &quot;%1&quot;. Tick &quot;Add the pages to the drawing of this name&quot;, or choose another name.</source>
        <translation>El libro ya tiene un dibujo «%1». Marque «Añadir las páginas al dibujo de este nombre» o elija otro nombre.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Show the page table</source>
        <translation>Ver la tabla de páginas</translation>
    </message>
    <message>
        <source>page %v of %m</source>
        <translation>página %v de %m</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Parando…</translation>
    </message>
    <message>
        <source>Reading and cleaning the pages…</source>
        <translation>Leyendo y limpiando las páginas…</translation>
    </message>
    <message>
        <source>Stopped: nothing was added.</source>
        <translation>Parado: no se ha añadido nada.</translation>
    </message>
    <message>
        <source>Adding the pages…</source>
        <translation>Añadiendo las páginas…</translation>
    </message>
    <message numerus="yes">
        <source>%n page(s) of &quot;%1&quot; are in the book; the child sees them at the book&apos;s next start.</source>
        <translation>
            <numerusform>%n página de «%1» está en el libro; el niño la verá la próxima vez que abra el libro.</numerusform>
            <numerusform>%n páginas de «%1» están en el libro; el niño las verá la próxima vez que abra el libro.</numerusform>
        </translation>
    </message>
    <message>
        <source>Show why</source>
        <translation>Ver por qué</translation>
    </message>
</context>
<context>
    <name>binimus::parents::AlbumPage</name>
    <message>
        <source>Select a&amp;ll</source>
        <translation>Seleccionar &amp;todas</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Imprimir…</translation>
    </message>
    <message>
        <source>Save as P&amp;DF…</source>
        <translation>Guardar como P&amp;DF…</translation>
    </message>
    <message>
        <source>Tick the pages to print, one page a sheet with the drawing&apos;s name and the day it was coloured.</source>
        <translation>Marque las páginas que imprimir: una página por hoja, con el nombre del dibujo y el día en que se coloreó.</translation>
    </message>
    <message>
        <source>The child has not coloured a page yet.</source>
        <translation>El niño todavía no ha coloreado ninguna página.</translation>
    </message>
    <message>
        <source>Left out, because they could not be read: %1</source>
        <translation>Omitidas porque no se pudieron leer: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n page(s) saved in %1.</source>
        <translation>
            <numerusform>%n página guardada en %1.</numerusform>
            <numerusform>%n páginas guardadas en %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The album was not saved: %1</source>
        <translation>El álbum no se ha guardado: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n page(s) sent to the printer.</source>
        <translation>
            <numerusform>%n página enviada a la impresora.</numerusform>
            <numerusform>%n páginas enviadas a la impresora.</numerusform>
        </translation>
    </message>
    <message>
        <source>The album was not printed: %1</source>
        <translation>El álbum no se ha impreso: %1</translation>
    </message>
</context>
<context>
    <name>binimus::parents::BookPage</name>
    <message>
        <source>Remove…</source>
        <translation>Quitar…</translation>
    </message>
    <message>
        <source>Hide from the child</source>
        <translation>Ocultar al niño</translation>
    </message>
    <message>
        <source>Show again</source>
        <translation>Volver a mostrar</translation>
    </message>
    <message>
        <source>The drawings in the order the child meets them. A drawing you added can be removed; one that came with Binimus can be hidden and shown again.</source>
        <translation>Los dibujos en el orden en que el niño los encuentra. Un dibujo que usted añadió se puede quitar; uno que viene con Binimus se puede ocultar y volver a mostrar.</translation>
    </message>
    <message numerus="yes">
        <source>%1 — %n page(s)</source>
        <translation>
            <numerusform>%1 — %n página</numerusform>
            <numerusform>%1 — %n páginas</numerusform>
        </translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>oculto</translation>
    </message>
    <message>
        <source>added by you</source>
        <translation>añadido por usted</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was left as it was: %2</source>
        <translation>«%1» se ha dejado como estaba: %2</translation>
    </message>
    <message>
        <source>Remove the drawing &quot;%1&quot; and the child&apos;s coloured pages of it? This cannot be undone.</source>
        <translation>¿Quitar el dibujo «%1» y las páginas que el niño coloreó de él? No se puede deshacer.</translation>
    </message>
</context>
<context>
    <name>binimus::parents::ChildPagesPage</name>
    <message>
        <source>&amp;Keep the child&apos;s coloured pages from one day to the next</source>
        <translation>&amp;Guardar las páginas coloreadas del niño de un día para otro</translation>
    </message>
    <message>
        <source>Clear all coloured pages &amp;now…</source>
        <translation>&amp;Borrar ahora todas las páginas coloreadas…</translation>
    </message>
    <message>
        <source>Without this, Binimus starts every day with a clean book: it clears the coloured pages when it starts.</source>
        <translation>Sin esto, Binimus empieza cada día con un libro limpio: borra las páginas coloreadas al abrirse.</translation>
    </message>
    <message numerus="yes">
        <source>The child has coloured %n page(s).</source>
        <translation>
            <numerusform>El niño ha coloreado %n página.</numerusform>
            <numerusform>El niño ha coloreado %n páginas.</numerusform>
        </translation>
    </message>
    <message>
        <source>The setting could not be saved: %1</source>
        <translation>No se ha podido guardar el ajuste: %1</translation>
    </message>
    <message>
        <source>Clear every coloured page of the book? The child&apos;s colouring cannot be brought back.</source>
        <translation>¿Borrar todas las páginas coloreadas del libro? Lo que el niño coloreó no se podrá recuperar.</translation>
    </message>
    <message numerus="yes">
        <source>%n coloured page(s) cleared.</source>
        <translation>
            <numerusform>%n página coloreada borrada.</numerusform>
            <numerusform>%n páginas coloreadas borradas.</numerusform>
        </translation>
    </message>
    <message>
        <source>These could not be cleared and stay: %1.</source>
        <translation>Estas no se han podido borrar y se quedan: %1.</translation>
    </message>
    <message>
        <source>Nothing was cleared: %1</source>
        <translation>No se ha borrado nada: %1</translation>
    </message>
</context>
<context>
    <name>binimus::parents::MainWindow</name>
    <message>
        <source>Binimus for parents</source>
        <translation>Binimus para padres</translation>
    </message>
    <message>
        <source>Save the album</source>
        <translation>Guardar el álbum</translation>
    </message>
    <message>
        <source>album</source>
        <translation>album</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Add d&amp;rawings</source>
        <translation>Añadir d&amp;ibujos</translation>
    </message>
    <message>
        <source>The b&amp;ook</source>
        <translation>El li&amp;bro</translation>
    </message>
    <message>
        <source>The c&amp;hild&apos;s pages</source>
        <translation>Las páginas del &amp;niño</translation>
    </message>
    <message>
        <source>The alb&amp;um</source>
        <translation>El ál&amp;bum</translation>
    </message>
    <message>
        <source>Binimus is open on this book now. You can add drawings (the child sees them at the book&apos;s next start), but drawings cannot be removed or hidden and coloured pages cannot be cleared until the book is closed.</source>
        <translation>Binimus está abierto con este libro ahora. Puede añadir dibujos (el niño los verá la próxima vez que abra el libro), pero no se pueden quitar ni ocultar dibujos ni borrar páginas coloreadas hasta que se cierre el libro.</translation>
    </message>
    <message>
        <source>S&amp;ettings</source>
        <translation>A&amp;justes</translation>
    </message>
</context>
<context>
    <name>binimus::parents::SettingsPage</name>
    <message>
        <source>Play &amp;sounds</source>
        <translation>Reproducir &amp;sonidos</translation>
    </message>
    <message>
        <source>&amp;Fill the screen</source>
        <translation>&amp;Llenar la pantalla</translation>
    </message>
    <message>
        <source>As &amp;designed, not enlarged</source>
        <translation>Como se &amp;diseñó, sin ampliar</translation>
    </message>
    <message>
        <source>&amp;Larger, by</source>
        <translation>&amp;Más grande, por</translation>
    </message>
    <message>
        <source>Draw with &amp;clicks</source>
        <translation>Dibujar con &amp;clics</translation>
    </message>
    <message>
        <source>S&amp;tay in the book</source>
        <translation>&amp;Quedarse en el libro</translation>
    </message>
    <message>
        <source>Size of the book</source>
        <translation>Tamaño del libro</translation>
    </message>
    <message>
        <source>The book plays a short sound when the child turns a page or takes back a step. Off, it stays silent and never uses the computer&apos;s sound system: good for a classroom.</source>
        <translation>El libro suena brevemente cuando el niño pasa una página o deshace un paso. Sin sonidos, el libro calla y nunca usa el sistema de sonido del ordenador: útil en un aula.</translation>
    </message>
    <message>
        <source>How large the child sees the book: the whole screen, the book&apos;s own size, or that size enlarged.</source>
        <translation>Lo grande que el niño ve el libro: toda la pantalla, el tamaño propio del libro o ese tamaño ampliado.</translation>
    </message>
    <message>
        <source>With the pencil and the line, one click starts and the next click ends, so the child need not hold the button while moving: for small hands, a touchpad, a switch or a head mouse.</source>
        <translation>Con el lápiz y la línea, un clic empieza y el siguiente termina, así el niño no tiene que mantener pulsado el botón mientras mueve: para manos pequeñas, un panel táctil, un pulsador o un ratón de cabeza.</translation>
    </message>
    <message>
        <source>While the book is open it keeps the keyboard, so the child cannot leave it or lose it by accident (Alt+Tab, Alt+F4, the Windows key do nothing); the book&apos;s door still leaves.</source>
        <translation>Mientras el libro está abierto se queda con el teclado, así el niño no puede salir ni perderlo sin querer (Alt+Tab, Alt+F4 y la tecla Windows no hacen nada); la puerta del libro sigue saliendo.</translation>
    </message>
    <message>
        <source>These settings change your own copy of the book, in %1.</source>
        <translation>Estos ajustes cambian su propia copia del libro, en %1.</translation>
    </message>
    <message>
        <source>These settings change the book in %1.</source>
        <translation>Estos ajustes cambian el libro de %1.</translation>
    </message>
    <message>
        <source>The child&apos;s book takes them at its next start.</source>
        <translation>El libro del niño los usa desde su próximo inicio.</translation>
    </message>
    <message>
        <source>Saved. The child&apos;s book takes it at its next start.</source>
        <translation>Guardado. El libro del niño lo usa desde su próximo inicio.</translation>
    </message>
    <message>
        <source>The setting could not be saved: %1</source>
        <translation>No se ha podido guardar el ajuste: %1</translation>
    </message>
</context>
</TS>
