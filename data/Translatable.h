#pragma once

// Marks a text of data/ that a window shows, so that scripts/update-translations takes it
// into the catalogues, in a context the window translates it in
// (QCoreApplication::translate(context, text)). data/ has no Qt: the text stays as it is here.
#define NUTRIDEX_TRANSLATE_NOOP(context, text) text
