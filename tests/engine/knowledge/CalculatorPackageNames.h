#pragma once
// One well-known package, as a full name and as its family name.

constexpr char16_t kCalculatorFull[] = u"Microsoft.WindowsCalculator_11.2307.4.0_x64__8wekyb3d8bbwe";
constexpr char16_t kCalculatorFamily[] = u"Microsoft.WindowsCalculator_8wekyb3d8bbwe";
