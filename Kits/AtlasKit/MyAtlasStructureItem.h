#pragma once
// One document of the atlas: a regulatory document or the approach chart of an aerodrome, a PDF published per
// AIRAC cycle. Items are immutable and shared; an item is its own identity.
#include <QString>
#include <memory>

class MyAtlasStructureItem {
public:
    virtual ~MyAtlasStructureItem() = default;

    // The code names the item's files and URLs: "CTL", "MAN", "GEN", "SIV" or an aerodrome's ICAO code.
    virtual QString code() const = 0;
    virtual QString name() const = 0;
    // Where the item is published, with the macros "<R>" (cycle) and "<C>"/"<c>" (code).
    virtual QString urlPattern() const = 0;
    // The PDF starts with a page that is neither printed nor shown first.
    virtual bool ignoreFirstPage() const = 0;
};

using MyAtlasStructureItemPtr = std::shared_ptr<const MyAtlasStructureItem>;
