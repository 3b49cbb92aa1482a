// The counter pass: after a style pass, walks the styled tree in document
// order and writes the text of generated content that uses counters, quotes
// or attribute values.
#pragma once

class THtDocument;

// True when some generated text changed (the document then needs a layout).
bool ResolveCounters(THtDocument& Doc);
