/*
 * Checks Variant and SafeArray against fixed cases: the 16-byte layout, VariantChangeType with its
 * rounding, overflow and type-mismatch results, references and their bounded chains, and reference
 * counts of held objects. It also covers array creation, bounds, locking and caller-filled
 * descriptors. ValueObject is a stack object whose count the tests read to see each AddRef and
 * Release. change calls VariantChangeType with the source given first.
 */
#include "platform/com/Variant.h"
#include "platform/com/SafeArray.h"
#include "platform/lang/RuntimeError.h"

#include "tests/support/ErrorNumberOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace com;

namespace {

// A minimal counted object whose default property answers a number.
class ValueObject final : public IDispatch {
public:
    // Starts at 1 for the stack variable that owns the object; Release never deletes, so the count
    // only shows whether references balance.
    int refs = 1;
    HRESULT QueryInterface(REFIID riid, void** out) override {
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ULONG(++refs); }
    ULONG Release() override { return ULONG(--refs); }
    HRESULT GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
        // Only a property get of DISPID_VALUE answers, always with 41.5; any other call reports
        // member not found.
        if (id != DISPID_VALUE || !(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
        VariantInit(result);
        result->vt = VT_R8;
        result->dblVal = 41.5;
        return S_OK;
    }
};

HRESULT change(const Variant& from, VARTYPE to, Variant& out, uint16_t flags = 0) {
    return VariantChangeType(&out, &from, flags, to);
}

} // namespace

TEST(Variant, LayoutIsSixteenBytesTypeFirstValueAtEight) {
    Variant v(int32_t(0x11223344));
    unsigned char bytes[16];
    // Copies the raw bytes so the layout is checked apart from the member names.
    std::memcpy(bytes, &v, 16);
    EXPECT_EQ(bytes[0], VT_I4);
    EXPECT_EQ(bytes[1], 0);
    // The value is stored lowest byte first from offset 8, so 0x44 sits at 8 and 0x11 at 11.
    EXPECT_EQ(bytes[8], 0x44);
    EXPECT_EQ(bytes[11], 0x11);
}

TEST(Variant, ChangeTypeNumbersAndTexts) {
    struct Case {
        Variant from;
        VARTYPE to;
        HRESULT hr;
        const char* text; // expected value as text when it succeeds
    };
    const Case cases[] = {
        {Variant(2.5), VT_I4, S_OK, "2"},
        {Variant(3.5), VT_I2, S_OK, "4"},
        {Variant(-2.5), VT_I4, S_OK, "-2"},
        {Variant(255.5), VT_UI1, DISP_E_OVERFLOW, nullptr},
        {Variant(-0.6), VT_UI1, DISP_E_OVERFLOW, nullptr},
        {Variant(2147483647.5), VT_I4, DISP_E_OVERFLOW, nullptr},
        {Variant(std::nan("")), VT_I4, DISP_E_OVERFLOW, nullptr},
        {Variant(1e300), VT_R4, DISP_E_OVERFLOW, nullptr},
        {Variant(" -12.5e1 "), VT_I4, S_OK, "-125"},
        {Variant("&H10"), VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {Variant("12abc"), VT_R8, DISP_E_TYPEMISMATCH, nullptr},
        {Variant(""), VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {Variant("inf"), VT_R8, DISP_E_TYPEMISMATCH, nullptr},
        {Variant("1e400"), VT_I4, DISP_E_OVERFLOW, nullptr},
        {Variant("1E+309"), VT_R8, DISP_E_OVERFLOW, nullptr},
        {Variant("-1E+309"), VT_R4, DISP_E_OVERFLOW, nullptr},
        {Variant("1.79769313486232E+308"), VT_R8, S_OK, "1.79769313486232E+308"},
        {Variant("-1e-400"), VT_I4, S_OK, "0"},
        {Variant("1e-400"), VT_R8, S_OK, "0"},
        {Variant("true"), VT_BOOL, S_OK, "-1"},
        {Variant(7), VT_BOOL, S_OK, "-1"},
        {Variant(0.1f), VT_BSTR, S_OK, "0.1"},
        {Variant(1.0 / 3.0), VT_BSTR, S_OK, "0.333333333333333"},
        {Variant(true), VT_BSTR, S_OK, "-1"},
        {Variant(), VT_I4, S_OK, "0"},
        {Variant(), VT_BSTR, S_OK, ""},
        {Variant::null(), VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {Variant::null(), VT_BSTR, DISP_E_TYPEMISMATCH, nullptr},
        {Variant(5), VT_DISPATCH, DISP_E_TYPEMISMATCH, nullptr},
        {Variant::missing(), VT_I4, DISP_E_TYPEMISMATCH, nullptr},
    };
    for (const auto& c : cases) {
        Variant out;
        EXPECT_EQ(change(c.from, c.to, out), c.hr) << "from vt " << c.from.vt << " to " << c.to;
        // On failure only the returned code is checked.
        if (c.text && c.hr == S_OK) {
            EXPECT_EQ(out.vt, c.to);
            EXPECT_EQ(out.toString(), c.text);
        }
    }
    Variant alpha;
    // VARIANT_ALPHABOOL makes Boolean text a word rather than a number.
    ASSERT_EQ(change(Variant(false), VT_BSTR, alpha, VARIANT_ALPHABOOL), S_OK);
    EXPECT_EQ(alpha.toString(), "False");
}

TEST(Variant, UnknownTypeIsCarriedButNotConverted) {
    VARIANT raw;
    VariantInit(&raw);
    raw.vt = 0x7F; // no type of this runtime
    raw.llVal = 12345;
    Variant copy(raw);
    EXPECT_EQ(copy.vt, 0x7F);
    // The copy carries the unknown type and its 8-byte value unchanged.
    EXPECT_EQ(copy.llVal, 12345);
    Variant out;
    EXPECT_EQ(VariantChangeType(&out, &copy, 0, VT_I4), DISP_E_BADVARTYPE);
    // An unknown target type is refused the same way.
    EXPECT_EQ(VariantChangeType(&out, Variant(1).out(), 0, VARTYPE(0x55)), DISP_E_BADVARTYPE);
    try {
        copy.toLong();
        FAIL();
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::ErrTypeMismatch);
    }
    // Clearing succeeds even though the type is unknown, and leaves Empty.
    EXPECT_EQ(VariantClear(&copy), S_OK);
    EXPECT_TRUE(copy.isEmpty());
}

TEST(Variant, ConversionErrorsRaiseClassicNumbers) {
    EXPECT_EQ(errorNumberOf([] { Variant("x").toLong(); }), platform::ErrTypeMismatch);
    // A value too large for Integer raises Overflow.
    EXPECT_EQ(errorNumberOf([] { Variant(70000).toInteger(); }), platform::ErrOverflow);
    EXPECT_EQ(errorNumberOf([] { Variant(3).toDispatch(); }), platform::ErrTypeMismatch);
    // Empty converts to a null object rather than raising an error.
    EXPECT_EQ(Variant().toDispatch(), nullptr);
}

TEST(Variant, ReferencesAreFollowedAndChainsBounded) {
    int32_t target = 7;
    Variant ref = Variant::byRef(&target);
    EXPECT_EQ(ref.toLong(), 7);
    Variant inner(std::string("text"));
    Variant outer = Variant::byRef(static_cast<VARIANT*>(&inner));
    Variant copy;
    // VariantCopyInd copies what the reference points at, the string, not the reference.
    ASSERT_EQ(VariantCopyInd(&copy, &outer), S_OK);
    EXPECT_EQ(copy.toString(), "text");
    // A reference copies as the pointer it is; clearing it frees nothing.
    Variant plain(outer);
    EXPECT_EQ(plain.pvarVal, &inner);

    VARIANT loop;
    VariantInit(&loop);
    loop.vt = VT_BYREF | VT_VARIANT;
    // The variant refers to itself, and VariantCopyInd stops with a type mismatch rather than
    // following it forever.
    loop.pvarVal = &loop;
    Variant out;
    EXPECT_EQ(VariantCopyInd(&out, &loop), DISP_E_TYPEMISMATCH);
}

TEST(Variant, ObjectsAreCountedAndConvertThroughDefaultValue) {
    ValueObject object;
    {
        Variant v(static_cast<IDispatch*>(&object));
        // Holding the object adds one reference, and each copy adds another.
        EXPECT_EQ(object.refs, 2);
        Variant copy = v;
        EXPECT_EQ(object.refs, 3);
        EXPECT_EQ(v.toLong(), 42); // 41.5 rounds to even
        EXPECT_EQ(v.toString(), "41.5");
        Variant same = v.changedTo(VT_UNKNOWN);
        // QueryInterface returns this for IUnknown, so the changed variant holds the same pointer.
        EXPECT_EQ(same.punkVal, static_cast<IUnknown*>(&object));
    }
    // All three variants released their references when the scope ended.
    EXPECT_EQ(object.refs, 1);
}

// Leaves stale variants holding object on the stack, where a later call's
// uninitialised locals are likely to land.
[[gnu::noinline]] void leaveStaleObjectsOnStack(IDispatch* object) {
    // volatile keeps the stores, and noinline gives them a frame of their own where a later call's
    // locals may land.
    volatile VARIANT stale[32];
    for (auto& v : stale) {
        v.vt = VT_DISPATCH;
        v.pdispVal = object;
    }
}

TEST(Variant, ObjectWithoutDefaultValueIsATypeMismatchAndReleasesNothing) {
    ValueObject bystander;
    VARIANT nothing;
    VariantInit(&nothing);
    // VariantInit zeroed the value, so the object pointer is null.
    nothing.vt = VT_DISPATCH; // an object variable set to Nothing
    for (VARTYPE to : {VT_I4, VT_R8, VT_BSTR, VT_BOOL}) {
        // Stale pointers to bystander are laid down before each conversion, so a conversion that
        // released an uninitialised local would lower its count.
        leaveStaleObjectsOnStack(&bystander);
        Variant out;
        EXPECT_EQ(VariantChangeType(&out, &nothing, 0, to), DISP_E_TYPEMISMATCH) << to;
        EXPECT_TRUE(out.isEmpty());
    }
    // No release reached bystander in any of the four conversions.
    EXPECT_EQ(bystander.refs, 1);
    EXPECT_EQ(errorNumberOf([&] { Variant(nothing).toLong(); }), platform::ErrTypeMismatch);
}

TEST(Variant, ChangeTypeInPlaceAndMoves) {
    Variant v("12");
    // Source and destination may be the same variant.
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I2), S_OK);
    EXPECT_EQ(v.vt, VT_I2);
    EXPECT_EQ(v.iVal, 12);
    Variant moved = std::move(v);
    // Moving leaves the source Empty.
    EXPECT_TRUE(v.isEmpty());
    EXPECT_EQ(moved.iVal, 12);
}

TEST(SafeArray, CreatesBoundsChecksAndCopiesDeeply) {
    // Each bound is {count, lower bound}: the first dimension runs 1..3 and the second 0..1, so
    // there are 3 × 2 = 6 elements.
    SAFEARRAYBOUND bounds[2] = {{3, 1}, {2, 0}};
    SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->cbElements, 16u);
    EXPECT_EQ(safeArrayElementCount(array), 6u);
    int32_t ub = 0;
    ASSERT_EQ(SafeArrayGetUBound(array, 1, &ub), S_OK);
    EXPECT_EQ(ub, 3);
    // The array has only two dimensions.
    EXPECT_EQ(SafeArrayGetUBound(array, 3, &ub), DISP_E_BADINDEX);

    // Both indices are the highest of their dimensions, so this is the last element, linear index
    // 5.
    int32_t at[2] = {3, 1};
    Variant text("last");
    ASSERT_EQ(SafeArrayPutElement(array, at, &text), S_OK);
    void* element = nullptr;
    ASSERT_EQ(SafeArrayPtrOfIndex(array, at, &element), S_OK);
    EXPECT_EQ(element, safeArrayElement(array, 5));
    // 4 lies past the upper bound of 3.
    int32_t outside[2] = {4, 0};
    EXPECT_EQ(SafeArrayPtrOfIndex(array, outside, &element), DISP_E_BADINDEX);
    // Index 6 equals the element count, one past the end.
    EXPECT_EQ(safeArrayElement(array, 6), nullptr);

    VARIANT holder;
    VariantInit(&holder);
    holder.vt = VT_ARRAY | VT_VARIANT;
    holder.parray = array;
    Variant copy(holder);
    // Copying the holder builds a new array with elements of its own.
    ASSERT_NE(copy.parray, array);
    Variant read;
    ASSERT_EQ(SafeArrayGetElement(copy.parray, at, &read), S_OK);
    EXPECT_EQ(read.toString(), "last");
    // Clearing the holder destroys the original array, while copy keeps its own.
    EXPECT_EQ(VariantClear(&holder), S_OK);
}

// One table gives every element type the bytes of an element and what the
// element holds; arrays are made by it, and of a type it does not know no
// array is made. The script machine sizes and checks its arrays by it.
TEST(SafeArray, OneTableGivesEachElementTypeItsSizeAndKind) {
    struct Case {
        VARTYPE vt;
        uint32_t size;
        uint16_t feature;
    };
    const Case cases[] = {
        {VT_UI1, 1, 0},
        {VT_I2, 2, 0},
        {VT_BOOL, 2, 0},
        {VT_I4, 4, 0},
        {VT_R4, 4, 0},
        {VT_ERROR, 4, 0},
        {VT_R8, 8, 0},
        {VT_DATE, 8, 0},
        {VT_BSTR, sizeof(BSTR), FADF_BSTR},
        {VT_DISPATCH, sizeof(IDispatch*), FADF_DISPATCH},
        {VT_UNKNOWN, sizeof(IUnknown*), FADF_UNKNOWN},
        {VT_VARIANT, 16, FADF_VARIANT},
        {VT_EMPTY, 0, 0},
        {VT_NULL, 0, 0},
        {VT_SAFEARRAY, 0, 0},
        {VARTYPE(VT_ARRAY | VT_I4), 0, 0},
        {VARTYPE(VT_BYREF | VT_I4), 0, 0},
        {VARTYPE(0x55), 0, 0},
    };
    // Only the kind flags are compared, because fFeatures may carry other flags.
    const uint16_t kinds = FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH | FADF_VARIANT;
    for (const Case& c : cases) {
        const SafeArrayElements elements = safeArrayElementsOf(c.vt);
        EXPECT_EQ(elements.size, c.size) << "type " << c.vt;
        EXPECT_EQ(elements.feature, c.feature) << "type " << c.vt;
        SAFEARRAY* array = SafeArrayCreateVector(c.vt, 0, 2);
        // A type of size 0 in the table gets no array.
        EXPECT_EQ(array != nullptr, c.size != 0) << "type " << c.vt;
        if (!array) continue;
        EXPECT_EQ(array->cbElements, c.size) << "type " << c.vt;
        EXPECT_EQ(array->fFeatures & kinds, c.feature) << "type " << c.vt;
        EXPECT_EQ(SafeArrayDestroy(array), S_OK);
    }
}

TEST(SafeArray, RefusesUnsupportedTypesAndLockedDestroy) {
    EXPECT_EQ(SafeArrayCreateVector(VARTYPE(0x55), 0, 3), nullptr);
    // Four billion eight-byte elements are too large, and no array is made.
    EXPECT_EQ(SafeArrayCreateVector(VT_R8, 0, 0xFFFFFFFFu), nullptr);
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, 2);
    ASSERT_NE(array, nullptr);
    VARTYPE vt = 0;
    SafeArrayGetVartype(array, &vt);
    EXPECT_EQ(vt, VT_BSTR);
    SafeArrayLock(array);
    // A locked array is not destroyed; after the unlock the destroy succeeds.
    EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
    SafeArrayUnlock(array);
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

// Whoever locked an array still works on its elements when the variant
// holding it is cleared: the array goes at the last unlock, not before and
// not never.
TEST(SafeArray, ALockedArrayGoesAtItsLastUnlock) {
    ValueObject element;
    SAFEARRAY* array = SafeArrayCreateVector(VT_DISPATCH, 0, 1);
    ASSERT_NE(array, nullptr);
    const int32_t first = 0;
    IDispatch* object = &element;
    ASSERT_EQ(SafeArrayPutElement(array, &first, &object), S_OK);
    // Storing the object makes the array hold one reference.
    EXPECT_EQ(element.refs, 2);
    {
        Variant holder = Variant::ofArray(array, VT_DISPATCH);
        SafeArrayLock(array);
        SafeArrayLock(array);
        // Clearing empties the variant while the two locks keep the array.
        EXPECT_EQ(VariantClear(&holder), S_OK);
        EXPECT_TRUE(holder.isEmpty());
    }
    EXPECT_EQ(static_cast<IDispatch**>(array->pvData)[0], object); // still there for the lockers
    SafeArrayUnlock(array);
    // One lock remains, so the array and its reference stay.
    EXPECT_EQ(element.refs, 2);
    SafeArrayUnlock(array);
    EXPECT_EQ(element.refs, 1); // destroyed with its elements
}

// Bounds whose last index does not fit in a Long: the runtime makes no such
// array, and one filled in by a caller answers an error, not a wrapped bound.
TEST(SafeArray, UpperBoundsBeyondALongAreRefused) {
    // The last index would be INT32_MAX - 1 + 3 - 1 = INT32_MAX + 1, past a Long.
    EXPECT_EQ(SafeArrayCreateVector(VT_I4, INT32_MAX - 1, 3), nullptr);
    EXPECT_EQ(SafeArrayCreateVector(VT_I4, INT32_MIN, 0), nullptr); // its upper bound would be INT32_MIN - 1
    // Two elements end exactly at INT32_MAX.
    SAFEARRAY* last = SafeArrayCreateVector(VT_I4, INT32_MAX - 1, 2);
    ASSERT_NE(last, nullptr);
    int32_t upper = 0;
    EXPECT_EQ(SafeArrayGetUBound(last, 1, &upper), S_OK);
    EXPECT_EQ(upper, INT32_MAX);
    SafeArrayDestroy(last);

    SAFEARRAY filled{};
    filled.cDims = 1;
    filled.cbElements = 4;
    filled.rgsabound[0] = {5, INT32_MAX - 2};
    // With lower bound INT32_MAX - 2 and 5 elements the upper bound would be INT32_MAX + 2, so
    // DISP_E_OVERFLOW comes back instead of a wrapped value.
    EXPECT_EQ(SafeArrayGetUBound(&filled, 1, &upper), DISP_E_OVERFLOW);
}

// A descriptor that a caller fills in has nothing of the runtime before it:
// its type comes from its features and size, and it is never freed.
TEST(SafeArray, ACallerFilledDescriptorIsReadOnlyWhereItLies) {
    struct {
        // Nonzero filler right in front of the descriptor; the GetVartype results below show its
        // type comes from features and size, not from there.
        uint64_t before = 0xDEADBEEFDEADBEEFull; // what lies in front of it
        SAFEARRAY array{};
    } filled;
    int32_t values[3] = {7, 8, 9};
    filled.array.cDims = 1;
    filled.array.fFeatures = FADF_HAVEVARTYPE; // claims a type that is not stored
    filled.array.cbElements = 4;
    filled.array.pvData = values;
    filled.array.rgsabound[0] = {3, 1};

    VARTYPE vt = 0;
    // FADF_HAVEVARTYPE is set but no type is stored, so the query answers E_INVALIDARG.
    EXPECT_EQ(SafeArrayGetVartype(&filled.array, &vt), E_INVALIDARG);
    VARIANT holder;
    VariantInit(&holder);
    holder.vt = VT_ARRAY | VT_I4;
    holder.parray = &filled.array;
    Variant copy(holder); // copied by its element size
    ASSERT_NE(copy.parray, nullptr);
    // With lower bound 1, index 3 is the third value, 9.
    const int32_t at = 3;
    int32_t read = 0;
    ASSERT_EQ(SafeArrayGetElement(copy.parray, &at, &read), S_OK);
    EXPECT_EQ(read, 9);
    // Clearing the holder does not free the caller's descriptor or values.
    EXPECT_EQ(VariantClear(&holder), S_OK); // the caller's memory is left alone
    EXPECT_EQ(values[2], 9);

    filled.array.fFeatures = FADF_BSTR;
    filled.array.cbElements = sizeof(BSTR);
    // FADF_BSTR with pointer-sized elements gives VT_BSTR.
    EXPECT_EQ(SafeArrayGetVartype(&filled.array, &vt), S_OK);
    EXPECT_EQ(vt, VT_BSTR);
}
