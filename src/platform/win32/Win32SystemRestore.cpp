#include "platform/win32/Win32SystemRestore.h"

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>
#include <srrestoreptapi.h>
#include <wbemcli.h>

#include <vector>

#include "platform/win32/ScopedHandles.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

// The service's classes and interfaces, by the numbers the service publishes.
constexpr GUID kClsidWbemLocator = {0x4590F811, 0x1D3A, 0x11D0, {0x89, 0x1F, 0x00, 0xAA, 0x00, 0x4B, 0x2E, 0x24}};
constexpr GUID kIidWbemLocator = {0xDC12A687, 0x737F, 0x11CF, {0x88, 0x4D, 0x00, 0xAA, 0x00, 0x4B, 0x2E, 0x24}};
constexpr GUID kClsidUnsecuredApartment = {0x49BD2028, 0x1523, 0x11D1, {0xAD, 0x79, 0x00, 0xC0, 0x4F, 0xD8, 0xFD, 0xFF}};
constexpr GUID kIidUnsecuredApartment = {0x1CFABA8C, 0x1523, 0x11D1, {0xAD, 0x79, 0x00, 0xC0, 0x4F, 0xD8, 0xFD, 0xFF}};
constexpr GUID kClsidStatusCodeText = {0xEB87E1BD, 0x3233, 0x11D2, {0xAE, 0xC9, 0x00, 0xC0, 0x4F, 0xB6, 0x88, 0x20}};
constexpr GUID kIidStatusCodeText = {0xEB87E1BC, 0x3233, 0x11D2, {0xAE, 0xC9, 0x00, 0xC0, 0x4F, 0xB6, 0x88, 0x20}};

using SetRestorePointW = BOOL(WINAPI*)(PRESTOREPOINTINFOW, PSTATEMGRSTATUS);

// A text handed to COM, freed with the object.
class Bstr {
 public:
  explicit Bstr(std::u16string_view text)
      : FValue(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()))) {}
  ~Bstr() { SysFreeString(FValue); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  BSTR get() const { return FValue; }

 private:
  BSTR FValue;
};

// A variant cleared with the object.
class Variant {
 public:
  Variant() { VariantInit(&FValue); }
  ~Variant() { VariantClear(&FValue); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT* get() { return &FValue; }
  static void Text(VARIANT& v, std::u16string_view text) {
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  }
  static void Int(VARIANT& v, int32_t value) {
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
  }

 private:
  VARIANT FValue;
};

std::u16string FromBstr(BSTR text) { return text == nullptr ? std::u16string() : FromWide(text, SysStringLen(text)); }

std::u16string ErrorText(uint32_t code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  ScopedLocal<wchar_t> owned(buffer);
  std::u16string text = length == 0 ? std::u16string() : FromWide(buffer, length);
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' ')) text.pop_back();
  return text;
}

class Win32RestoreClient : public RestoreClient {
 public:
  explicit Win32RestoreClient(HMODULE library)
      : FLibrary(library),
        FSet(reinterpret_cast<SetRestorePointW>(reinterpret_cast<void*>(GetProcAddress(library, "SRSetRestorePointW")))) {}
  ~Win32RestoreClient() override { FreeLibrary(FLibrary); }
  bool HasSetRestorePoint() override { return FSet != nullptr; }
  bool SetRestorePoint(const RestorePointRequest& request, RestorePointAnswer& answer, uint32_t& lastError) override {
    if (FSet == nullptr) return false;
    RESTOREPOINTINFOW info{};
    info.dwEventType = request.eventType;
    info.dwRestorePtType = request.restorePointType;
    info.llSequenceNumber = request.sequenceNumber;
    const size_t n = std::min<size_t>(request.description.size(), MAX_DESC_W - 1);
    for (size_t i = 0; i < n; ++i) info.szDescription[i] = static_cast<wchar_t>(request.description[i]);
    info.szDescription[n] = L'\0';
    STATEMGRSTATUS status{};
    const BOOL ok = FSet(&info, &status);
    if (!ok) lastError = GetLastError();
    answer.status = status.nStatus;
    answer.sequenceNumber = status.llSequenceNumber;
    return ok != FALSE;
  }

 private:
  HMODULE FLibrary;
  SetRestorePointW FSet;
};

// A late-bound method call; the arguments in their written order.
bool CallMethod(IDispatch* object, const wchar_t* name, std::vector<VARIANT>& args, VARIANT* result,
                AutomationError& error) {
  DISPID id = 0;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  EXCEPINFO exception{};
  if (SUCCEEDED(hr)) {
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    UINT argError = 0;
    hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result, &exception, &argError);
  }
  for (VARIANT& v : args) VariantClear(&v);
  if (SUCCEEDED(hr)) return true;
  if (hr == DISP_E_EXCEPTION) {
    if (exception.pfnDeferredFillIn != nullptr) exception.pfnDeferredFillIn(&exception);
    error.ole = true;
    error.className = u"EOleException";
    error.message = FromBstr(exception.bstrDescription);
    error.code = static_cast<uint32_t>(exception.scode != 0 ? exception.scode : exception.wCode);
  } else {
    error.ole = false;
    error.className = u"EOleSysError";
    error.message = ErrorText(static_cast<uint32_t>(hr));
    error.code = static_cast<uint32_t>(hr);
  }
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  return false;
}

// A method call whose answer is an object.
bool CallForObject(IDispatch* object, const wchar_t* name, std::vector<VARIANT> args, ComPtr<IDispatch>& out,
                   AutomationError& error) {
  Variant result;
  if (!CallMethod(object, name, args, result.get(), error)) return false;
  if (result.get()->vt != VT_DISPATCH || result.get()->pdispVal == nullptr) {
    error = {false, u"EVariantTypeCastError", u"Could not convert variant to an object", 0};
    return false;
  }
  *out.put() = result.get()->pdispVal;
  out->AddRef();
  return true;
}

class Win32ScriptedRestore : public ScriptedRestore {
 public:
  explicit Win32ScriptedRestore(ComPtr<IDispatch> restoreClass) : FClass(std::move(restoreClass)) {}
  bool CreateRestorePoint(std::u16string_view description, uint32_t restorePointType, int32_t eventType,
                          int32_t& returnValue, AutomationError& error) override {
    std::vector<VARIANT> args(3);
    Variant::Text(args[0], description);
    Variant::Int(args[1], static_cast<int32_t>(restorePointType));
    Variant::Int(args[2], eventType);
    Variant result;
    if (!CallMethod(FClass.get(), L"CreateRestorePoint", args, result.get(), error)) return false;
    Variant number;
    returnValue = SUCCEEDED(VariantChangeType(number.get(), result.get(), 0, VT_I4)) ? number.get()->lVal : 0;
    return true;
  }

 private:
  ComPtr<IDispatch> FClass;
};

class Win32WbemSession : public WbemRestoreSession {
 public:
  int32_t InitializeSecurity() override {
    return CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                                RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
  }
  int32_t CreateLocator() override {
    return CoCreateInstance(kClsidWbemLocator, nullptr, CLSCTX_INPROC_SERVER, kIidWbemLocator, FLocator.put_void());
  }
  int32_t ConnectServer() override {
    if (!FLocator) return E_POINTER;
    Bstr resource(u"\\\\.\\root\\default");
    return FLocator->ConnectServer(resource.get(), nullptr, nullptr, nullptr, WBEM_FLAG_CONNECT_USE_MAX_WAIT,
                                   nullptr, nullptr, FServices.put());
  }
  int32_t SetProxyBlanket() override {
    if (!FServices) return E_POINTER;
    return CoSetProxyBlanket(FServices.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                             RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
  }
  int32_t CreateUnsecuredApartment() override {
    return CoCreateInstance(kClsidUnsecuredApartment, nullptr, CLSCTX_LOCAL_SERVER, kIidUnsecuredApartment,
                            FApartment.put_void());
  }
  int32_t GetSystemRestoreClass() override {
    if (!FServices) return E_POINTER;
    Bstr path(u"SystemRestore");
    ComPtr<IWbemCallResult> callResult;
    return FServices->GetObject(path.get(), 0, nullptr, FClass.put(), callResult.put());
  }
  int32_t GetCreateRestorePointMethod() override {
    if (!FClass) return E_POINTER;
    ComPtr<IWbemClassObject> outSignature;
    return FClass->GetMethod(L"CreateRestorePoint", 0, FInSignature.put(), outSignature.put());
  }
  int32_t SpawnInputParameters() override {
    if (!FInSignature) return E_POINTER;
    return FInSignature->SpawnInstance(0, FInParams.put());
  }
  int32_t PutInputParameters(std::u16string_view description, uint32_t restorePointType, int32_t eventType) override {
    if (!FInParams) return E_POINTER;
    Variant text, type, event;
    Variant::Text(*text.get(), description);
    Variant::Int(*type.get(), static_cast<int32_t>(restorePointType));
    Variant::Int(*event.get(), eventType);
    FInParams->Put(L"Description", 0, text.get(), 0);
    FInParams->Put(L"RestorePointType", 0, type.get(), 0);
    return FInParams->Put(L"EventType", 0, event.get(), 0);
  }
  int32_t ExecCreateRestorePoint() override {
    if (!FServices || !FInParams) return E_POINTER;
    Bstr path(u"SystemRestore"), method(u"CreateRestorePoint");
    ComPtr<IWbemCallResult> callResult;
    return FServices->ExecMethod(path.get(), method.get(), 0, nullptr, FInParams.get(), FOutParams.put(),
                                 callResult.put());
  }
  bool ReturnValue(int32_t& value) override {
    if (!FOutParams) return false;
    Variant v, number;
    if (FAILED(FOutParams->Get(L"ReturnValue", 0, v.get(), nullptr, nullptr))) return false;
    if (FAILED(VariantChangeType(number.get(), v.get(), 0, VT_I4))) return false;
    value = number.get()->lVal;
    return true;
  }

 private:
  // Released in the reverse order of their making.
  ComPtr<IWbemLocator> FLocator;
  ComPtr<IWbemServices> FServices;
  ComPtr<IUnknown> FApartment;
  ComPtr<IWbemClassObject> FClass;
  ComPtr<IWbemClassObject> FInSignature;
  ComPtr<IWbemClassObject> FInParams;
  ComPtr<IWbemClassObject> FOutParams;
};

}  // namespace

void Win32SystemRestore::ComInitialize() { CoInitialize(nullptr); }

void Win32SystemRestore::ComUninitialize() { CoUninitialize(); }

// By its full path in the system folder: a library of the same name beside the
// program or in the current folder must never load into the elevated process.
std::unique_ptr<RestoreClient> Win32SystemRestore::LoadRestoreClient() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\srclient.dll";
  HMODULE library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (library == nullptr) return nullptr;
  return std::make_unique<Win32RestoreClient>(library);
}

std::u16string Win32SystemRestore::SystemErrorText(uint32_t code) { return ErrorText(code); }

std::unique_ptr<ScriptedRestore> Win32SystemRestore::ConnectScripting(AutomationError& error) {
  CLSID locatorClass{};
  HRESULT hr = CLSIDFromProgID(L"WbemScripting.SWbemLocator", &locatorClass);
  ComPtr<IDispatch> locator;
  if (SUCCEEDED(hr))
    hr = CoCreateInstance(locatorClass, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                          locator.put_void());
  if (FAILED(hr)) {
    error = {false, u"EOleSysError", ErrorText(static_cast<uint32_t>(hr)), static_cast<uint32_t>(hr)};
    return nullptr;
  }
  std::vector<VARIANT> connectArgs(4);
  Variant::Text(connectArgs[0], u".");
  Variant::Text(connectArgs[1], u"root\\DEFAULT");
  Variant::Text(connectArgs[2], u"");
  Variant::Text(connectArgs[3], u"");
  ComPtr<IDispatch> services;
  if (!CallForObject(locator.get(), L"ConnectServer", std::move(connectArgs), services, error)) return nullptr;
  std::vector<VARIANT> getArgs(1);
  Variant::Text(getArgs[0], u"SystemRestore");
  ComPtr<IDispatch> restoreClass;
  if (!CallForObject(services.get(), L"Get", std::move(getArgs), restoreClass, error)) return nullptr;
  return std::make_unique<Win32ScriptedRestore>(std::move(restoreClass));
}

std::unique_ptr<WbemRestoreSession> Win32SystemRestore::OpenWbem() { return std::make_unique<Win32WbemSession>(); }

WbemTextAnswer Win32SystemRestore::WbemErrorText(int32_t code, std::u16string& text) {
  ComPtr<IWbemStatusCodeText> texts;
  if (FAILED(CoCreateInstance(kClsidStatusCodeText, nullptr, CLSCTX_INPROC_SERVER, kIidStatusCodeText,
                              texts.put_void())))
    return WbemTextAnswer::NoTextObject;
  BSTR answer = nullptr;
  if (FAILED(texts->GetErrorCodeText(code, 0, 0, &answer))) return WbemTextAnswer::NoText;
  text = FromBstr(answer);
  SysFreeString(answer);
  return WbemTextAnswer::Found;
}

}  // namespace platform
