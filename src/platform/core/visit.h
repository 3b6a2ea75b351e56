// Field visiting: each component lists its fields once in `visit`, and the same list serves copying
// (remapping references into a copied tree), filling components from data and dumping state.
#pragma once

#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void visitBool(const char* name, bool& v) = 0;
    virtual void visitInt(const char* name, int& v) = 0;
    virtual void visitFloat(const char* name, float& v) = 0;
    virtual void visitString(const char* name, std::string& v) = 0;
    virtual void visitVec2(const char* name, Vec2& v) = 0;
    virtual void visitVec3(const char* name, Vec3& v) = 0;
    virtual void visitQuat(const char* name, Quat& v) = 0;
    virtual void visitColor(const char* name, Color& v) = 0;
    virtual void visitObject(const char* name, ObjectRef& v) = 0;
    // `accepts` tells whether a component may be stored in the handle (its type check).
    virtual void visitComponent(const char* name, ComponentRefBase& v, bool (*accepts)(const Component*)) = 0;
    // Lists: the visitor returns the size the list must have (a reader may change it).
    virtual size_t beginList(const char* name, size_t size) { (void)name; return size; }
    virtual void endList() {}
    // Around the named fields of one list item that is a record (a burst with a time and a count).
    virtual void beginRecord() {}
    virtual void endRecord() {}
    // Whether the visitor looks at values at all, not only at references (a copy's remapping does not):
    // a component may then skip what it makes to show a value, such as a clip's path.
    virtual bool visitsValues() const { return true; }

    void field(const char* name, bool& v) { visitBool(name, v); }
    void field(const char* name, int& v) { visitInt(name, v); }
    void field(const char* name, float& v) { visitFloat(name, v); }
    void field(const char* name, std::string& v) { visitString(name, v); }
    void field(const char* name, Vec2& v) { visitVec2(name, v); }
    void field(const char* name, Vec3& v) { visitVec3(name, v); }
    void field(const char* name, Quat& v) { visitQuat(name, v); }
    void field(const char* name, Color& v) { visitColor(name, v); }
    void field(const char* name, ObjectRef& v) { visitObject(name, v); }
    template <class T>
    void field(const char* name, Ref<T>& v);
    template <class E>
        requires std::is_enum_v<E>
    void field(const char* name, E& v) {
        int i = static_cast<int>(v);
        visitInt(name, i);
        v = static_cast<E>(i);
    }
    template <class T>
    void field(const char* name, std::vector<T>& list) {
        size_t n = beginList(name, list.size());
        if (n != list.size()) list.resize(n);
        for (auto& item : list) fieldItem(item);
        endList();
    }

private:
    template <class T>
    void fieldItem(T& item) {
        field(nullptr, item);
    }
    void fieldItem(std::vector<bool>::reference item) {
        bool b = item;
        visitBool(nullptr, b);
        item = b;
    }
};

// Does nothing for every kind; derive from it to handle only the kinds you care about.
class FieldVisitorBase : public FieldVisitor {
public:
    void visitBool(const char*, bool&) override {}
    void visitInt(const char*, int&) override {}
    void visitFloat(const char*, float&) override {}
    void visitString(const char*, std::string&) override {}
    void visitVec2(const char*, Vec2&) override {}
    void visitVec3(const char*, Vec3&) override {}
    void visitQuat(const char*, Quat&) override {}
    void visitColor(const char*, Color&) override {}
    void visitObject(const char*, ObjectRef&) override {}
    void visitComponent(const char*, ComponentRefBase&, bool (*)(const Component*)) override {}
};

} // namespace engine
