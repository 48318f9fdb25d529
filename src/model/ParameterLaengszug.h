#pragma once
// The longitudinal-tension option: longitudinal loads designed by TR 17080.
#include "model/CustomParameter.h"

class TParameterLaengszug : public TCustomParameter {
public:
    bool FIsTR17080 = false;

    void Assign(const TCustomParameter& aSource) override;
    void InitValues() { FIsTR17080 = false; }
};
void declarePersistType(persistence::TypeBuilder<TParameterLaengszug>& t);
