#pragma once

namespace core {

class FSavegameReader;
class FSavegameWriter;

/// An object that a savegame writes by reference: once, with its class, and as a number wherever it occurs again,
/// so that shared and cyclic links come back as they were. Its class is registered with FReflection (name,
/// factory and a base chain that reaches ISaveRef), since loading makes it from its class name.
class ISaveRef {
public:
    virtual ~ISaveRef() = default;

    virtual void SaveInternal(FSavegameWriter& writer) const = 0;
    /// Runs after the object is recorded under its number, so links back to it from inside its data resolve.
    virtual void LoadInternal(FSavegameReader& reader) = 0;
};

/// An object that a savegame writes by value, in a chunk tagged with its class name, wherever it occurs.
class ISaveNonRef {
public:
    virtual ~ISaveNonRef() = default;

    virtual void Save(FSavegameWriter& writer) const = 0;
    virtual void Load(FSavegameReader& reader) = 0;
};

}  // namespace core
