/*
 * Each dump function builds one JSON document in its own JsonWriter and returns the text. The tree
 * and object dumps share writeObject(), which writes an object's own state, then its components,
 * then its children by recursion. Component fields come from a DumpVisitor handed to the
 * component's visit(), so the component decides which fields appear and in what order. The visitor
 * only reads the values, although the interface passes them by mutable reference.
 */
#include "platform/backend/headless/state_dump.h"

#include "platform/core/engine.h"
#include "platform/core/json_writer.h"
#include "platform/services/settings_store.h"

#include <variant>

namespace engine {
namespace {

void writeVec(JsonWriter& w, std::initializer_list<float> values) {
    w.beginArray();
    for (float f : values) w.value(double(f));
    w.endArray();
}

// Writes each visited field as one JSON member.
class DumpVisitor : public FieldVisitor {
public:
    // Holds the caller's writer by reference, so the fields land inside whatever JSON object or
    // array is open at that moment.
    explicit DumpVisitor(JsonWriter& w) : w_(w) {}
    void visitBool(const char* n, bool& v) override { name(n), w_.value(v); }
    void visitInt(const char* n, int& v) override { name(n), w_.value(v); }
    void visitFloat(const char* n, float& v) override { name(n), w_.value(double(v)); }
    void visitString(const char* n, std::string& v) override { name(n), w_.value(v); }
    void visitVec2(const char* n, Vec2& v) override { name(n), writeVec(w_, {v.x, v.y}); }
    void visitVec3(const char* n, Vec3& v) override { name(n), writeVec(w_, {v.x, v.y, v.z}); }
    // Rotations are written as three Euler angles instead of four quaternion components, in the
    // same form as an object's own rotation in writeObject().
    void visitQuat(const char* n, Quat& v) override {
        Vec3 e = v.eulerAngles();
        name(n), writeVec(w_, {e.x, e.y, e.z});
    }
    void visitColor(const char* n, Color& v) override { name(n), writeVec(w_, {v.r, v.g, v.b, v.a}); }
    // A reference is written as the target's path, not its contents, so objects that point at each
    // other cannot make the dump loop. An empty reference becomes null.
    void visitObject(const char* n, ObjectRef& v) override {
        name(n);
        if (Object* o = v.get())
            w_.value(o->path());
        else
            w_.null();
    }
    // Path and type name are joined with a colon, since the path alone would not tell which
    // component of the object is meant.
    void visitComponent(const char* n, ComponentRefBase& v, bool (*)(const Component*)) override {
        name(n);
        if (Component* c = v.getBase())
            w_.value(c->object().path() + ":" + c->typeName());
        else
            w_.null();
    }
    // The size goes back unchanged because a dump must not resize the list it visits. The array
    // opened here is closed by endList().
    size_t beginList(const char* n, size_t size) override {
        name(n);
        w_.beginArray();
        return size;
    }
    void endList() override { w_.endArray(); }
    void beginRecord() override { w_.beginObject(); }
    void endRecord() override { w_.endObject(); }

private:
    // List items come without a name.
    int name(const char* n) {
        // Inside an array a JSON value has no key, so a null name writes none. Callers run this
        // before writing the value, as the key has to come first.
        if (n) w_.key(n);
        return 0;
    }
    JsonWriter& w_;
};

// Writes one complete JSON object, so the caller must be at a place where a value may stand: the
// root, an array item or after a key.
void writeObject(JsonWriter& w, const Object& o, bool recurse) {
    w.beginObject();
    w.key("name");
    w.value(o.name());
    w.key("active");
    w.value(o.activeSelf());
    w.key("activeInHierarchy");
    w.value(o.activeInHierarchy());
    w.key("tag");
    w.value(o.tag());
    w.key("layer");
    w.value(o.layer());
    Vec3 p = o.transform().position();
    Vec3 e = o.transform().eulerAngles();
    w.key("position");
    writeVec(w, {p.x, p.y, p.z});
    w.key("rotation");
    writeVec(w, {e.x, e.y, e.z});
    w.key("components");
    w.beginArray();
    for (const auto& c : o.components()) {
        // Components already marked destroyed can still be in the list; they are left out of the
        // dump.
        if (c->destroyed()) continue;
        w.beginObject();
        w.key("type");
        w.value(c->typeName());
        w.key("enabled");
        w.value(c->enabled());
        w.key("fields");
        w.beginObject();
        DumpVisitor visitor(w);
        c->visit(visitor);
        w.endObject();
        w.endObject();
    }
    w.endArray();
    if (recurse) {
        w.key("children");
        w.beginArray();
        for (const ObjectRef& child : o.transform().children())
            if (Object* co = child.get()) writeObject(w, *co, true);
        w.endArray();
    }
    w.endObject();
}

} // namespace

// Keys become members in the order entries() gives them. Integers stay numbers and strings stay
// strings, so 5 and "5" remain distinct.
std::string dumpStore(const SettingsStore& store) {
    JsonWriter w;
    w.beginObject();
    for (const auto& entry : store.entries()) {
        w.key(entry.key);
        if (const auto* i = std::get_if<std::int32_t>(&entry.value))
            w.value(int(*i));
        else
            w.value(std::get<std::string>(entry.value));
    }
    w.endObject();
    return w.str();
}

std::string dumpTree(Engine& engine) {
    JsonWriter w;
    w.beginObject();
    w.key("scene");
    w.value(engine.scenes().activeScene().name);
    w.key("roots");
    w.beginArray();
    for (Object* root : engine.world().roots()) writeObject(w, *root, true);
    w.endArray();
    w.endObject();
    return w.str();
}

// Children are included all the way down, so dumping a root object gives the same shape as one
// item of `roots` in dumpTree().
std::string dumpObject(const Object& object) {
    JsonWriter w;
    writeObject(w, object, true);
    return w.str();
}

} // namespace engine
