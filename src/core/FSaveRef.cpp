/*
 * Turns object graphs into numbered references and back. Writing and reading mirror each other
 * step by step: number, class reference, then the tagged chunk, with the last two present just at
 * an object's first occurrence. The writer and the reader hold the number tables, so one writer or
 * reader must serve a whole graph. Both directions recurse through the objects' own save and load
 * methods, and a number is registered before that recursion, which is what ends cycles.
 */
#include "core/FSaveRef.h"

#include <stdexcept>

#include "core/FAssert.h"

namespace core {
namespace {

constexpr std::int32_t cNullRef = -1;

std::string TypeNameOrNull(const std::optional<std::type_index>& type) {
    return type ? FReflection::TypeName(*type) : "null";
}

}  // namespace

std::string FSaveRef::GetSaveTag(const ISaveRef* object) {
    if (object == nullptr) {
        FAssert::Fail("Trying to get save tag for null");
        return "";
    }
    return GetSaveTag(typeid(*object));
}

// Cuts after the last dot or colon, so "core::FItem" gives "FItem". Classes that differ by
// namespace alone share a tag; the class reference, not the tag, tells them apart.
std::string FSaveRef::GetSaveTag(std::type_index type) {
    const FReflection::ClassInfo* info = FReflection::Find(type);
    if (info == nullptr) throw std::logic_error("a saved class is not registered: " + FReflection::TypeName(type));
    const std::string& name = info->FullName;
    const std::size_t separator = name.find_last_of(".:");
    return separator == std::string::npos ? name : name.substr(separator + 1);
}

void FSaveRef::WriteRef(FSavegameWriter& writer, const ISaveRef* object) {
    bool isNew = false;
    // The cast yields the address of the complete object, so one object reached through different
    // base pointers keeps one number.
    const std::int32_t refID =
        writer.GetSaveRef(object != nullptr ? dynamic_cast<const void*>(object) : nullptr, isNew);
    writer.Write(refID);
    if (!isNew) return;
    writer.SaveTypeRef(typeid(*object));
    const FSavegameWriter::NestingScope nested(writer);
    const std::string tag = GetSaveTag(object);
    writer.BeginChunk(tag);
    object->SaveInternal(writer);
    writer.EndChunk(tag);
}

std::shared_ptr<ISaveRef> FSaveRef::ReadRefUnchecked(FSavegameReader& reader) {
    const std::int32_t refID = reader.ReadInt();
    if (refID == cNullRef) return nullptr;
    if (refID < cNullRef) throw FSavegameLoadException("Invalid reference number " + std::to_string(refID));
    // In a cycle this can return an object whose LoadInternal is still running, so a loader must
    // not rely on the contents of the objects it links to.
    if (const FSavegameReader::LoadRef* known = reader.GetLoadRef(refID)) {
        if (known->IsType)
            throw FSavegameLoadException("Reference " + std::to_string(refID) + " stands for a class, not an object");
        return known->Object;
    }
    std::shared_ptr<ISaveRef> object = reader.CreateTypeFromReaderUnchecked();
    if (!object) throw FSavegameLoadException("The class of reference " + std::to_string(refID) + " is unknown");
    // Recorded before loading, so that links back to it from inside its own data resolve.
    reader.AddLoadRef(refID, object);
    LoadChunk(reader, *object);
    return object;
}

void FSaveRef::ReadRefIntoInstance(FSavegameReader& reader, const std::shared_ptr<ISaveRef>& instance) {
    if (!instance) throw std::invalid_argument("ReadRefIntoInstance needs an instance");
    const std::int32_t refID = reader.ReadInt();
    if (refID < 0) {
        FAssert::Fail("Should not be null ref when reading into instance!");
        throw FSavegameLoadException();
    }
    if (reader.GetLoadRef(refID) != nullptr) {
        FAssert::Fail(
            "There was an existing reference to this instance, so something is wrong since we are expecting this to "
            "be the first one!");
        throw FSavegameLoadException();
    }
    reader.AddLoadRef(refID, instance);
    const std::optional<std::type_index> type = reader.LoadTypeRef();
    const std::type_index instanceType = typeid(*instance);
    // The class must match exactly, so a derived class is refused; an empty type equals no class
    // and fails here too.
    if (type != instanceType) {
        FAssert::Fail("Trying to load type " + TypeNameOrNull(type) + " into instance of type " +
                      FReflection::TypeName(instanceType));
        throw FSavegameLoadException();
    }
    LoadChunk(reader, *instance);
}

void FSaveRef::LoadChunk(FSavegameReader& reader, ISaveRef& object) {
    const FSavegameReader::NestingScope nested(reader);
    const std::string tag = GetSaveTag(&object);
    reader.BeginChunk(tag, true);
    object.LoadInternal(reader);
    reader.EndChunk(tag, true);
}

}  // namespace core
