#pragma once

// What the parent may do to the book now.
namespace binimus::parents {

struct PageRights {
    bool read = false; // the book's drawings and pages can be looked at
    bool add = false;  // drawings can be added; the keep switch can be set
    // Drawings can be removed or hidden, coloured pages cleared: never while
    // the book program runs on the book, which may write those pages.
    bool change = false;
};

} // namespace binimus::parents
