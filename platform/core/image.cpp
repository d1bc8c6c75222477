// TImage: a graphic control showing a picture, loaded from a file or stored with the program.
#include "platform/extctrls.h"

#include "native_extctrls.h"
#include "platform/resources.h"

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner, NewNative(this)), FNativeImage(NativeInterface<TImageNative>(this)),
      FPicture(std::make_unique<TPicture>())
{
    FPicture->OnChange = [this] {
        // A picture loaded before the first showing replaces the stored one.
        FStoredPicture.clear();
        FNativeImage->PictureChanged(FPicture->Pixels());
    };
}

TImage::~TImage() = default;

void TImage::SetCheckedQuery(std::function<TCheckedState()> Query)
{
    FCheckedQuery = std::move(Query);
    FNativeImage->StateChanged();
}

bool TImage::Decoration() const
{
    return !Checkable() && AccessibleName().empty();
}

void TImage::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    FPicture->SetShownExtent(AWidth, AHeight);
}

void TImage::SetDesignProperty(const std::string& Name, const TDesignValue& Value)
{
    if (Name == "Picture") {
        // Only looked up now: the build has decoded every stored picture once, so decoding it later
        // cannot fail.
        FindResource(Value.Text);
        FStoredPicture = Value.Text;
    } else {
        TControl::SetDesignProperty(Name, Value);
    }
}

void TImage::LoadStoredPicture()
{
    if (FStoredPicture.empty())
        return;
    FPicture->LoadFromResource(std::string(FStoredPicture));
}
