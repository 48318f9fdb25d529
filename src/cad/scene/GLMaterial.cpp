/*
 * Describes surface appearance as face colours, blending and an optional texture, keeps such
 * materials in owning libraries, and switches them on and off in OpenGL. Applying a library
 * material passes its texture scale to the inner material, which sets both faces, then the blend
 * state, then the texture. UnApply must follow each Apply, since a textured material leaves a
 * pushed texture matrix behind. Images stay in main memory and FUploaded tells whether the GL
 * texture matches them, so each change of image clears that flag and the next Apply with a current
 * context uploads again.
 */
#include "cad/scene/GLMaterial.h"

#include "cad/scene/GLHandles.h"
#include "platform/Exception.h"
#include "platform/RuntimeErrors.h"

#include <QFile>

#include <GL/gl.h>

#include <algorithm>
#include <mutex>

// ---- face properties

TGLFaceProperties::TGLFaceProperties(TGLPersistent* AOwner)
    : TGLUpdateAbleObject(AOwner), FAmbient(this, {0.2f, 0.2f, 0.2f, 1}),
      FDiffuse(this, {0.8f, 0.8f, 0.8f, 1}), FEmission(this, {0, 0, 0, 1}), FSpecular(this, {0, 0, 0, 1}) {}

void TGLFaceProperties::SetShininess(int shininess) {
    // GL rejects values outside this range; 200 is stored as 128 and -5 as 0.
    shininess = std::clamp(shininess, 0, 128);
    SetAndNotify(FShininess, shininess);
}

void TGLFaceProperties::SetPolygonMode(TPolygonMode mode) {
    SetAndNotify(FPolygonMode, mode);
}

void TGLFaceProperties::Assign(const TGLPersistent* Source) {
    auto* other = dynamic_cast<const TGLFaceProperties*>(Source);
    if (!other) {
        TGLUpdateAbleObject::Assign(Source);
        return;
    }
    FAmbient.Initialize(other->FAmbient.Color());
    FDiffuse.Initialize(other->FDiffuse.Color());
    FEmission.Initialize(other->FEmission.Color());
    FSpecular.Initialize(other->FSpecular.Color());
    FShininess = other->FShininess;
    FPolygonMode = other->FPolygonMode;
    NotifyChange(this);
}

void TGLFaceProperties::Apply(TRenderContextInfo& rci, TCullFaceMode face) const {
    rci.GLStates.SetGLMaterialColors(face, FEmission.Color(), FAmbient.Color(), FDiffuse.Color(),
                                     FSpecular.Color(), float(FShininess));
}

// ---- texture

TGLTexture::TGLTexture(TGLPersistent* AOwner) : TGLUpdateAbleObject(AOwner) {}

TGLTexture::~TGLTexture() = default;

void TGLTexture::SetEnabled(bool enabled) {
    SetAndNotify(FEnabled, enabled);
}

// A once_flag can be neither copied nor reset, so this state sits behind a shared_ptr and each new
// make function gets a new object.
struct TGLTexture::TDeferredImage {
    std::once_flag made;
    std::function<QImage()> make;
    QImage image;
};

void TGLTexture::SetImage(const QImage& image) {
    // This format matches the GL_RGBA, GL_UNSIGNED_BYTE upload in Apply, and its four-byte pixels
    // keep the rows aligned to 4.
    FImage = image.convertToFormat(QImage::Format_RGBA8888);
    // Image() prefers the deferred image, which would hide the new one if it stayed.
    FDeferred.reset();
    FUploaded = false;
    NotifyChange(this);
}

void TGLTexture::SetDeferredImage(std::function<QImage()> make) {
    FImage = QImage();
    // A fresh object leaves textures that share the former one with their own image.
    FDeferred = std::make_shared<TDeferredImage>();
    FDeferred->make = std::move(make);
    FUploaded = false;
    NotifyChange(this);
}

// With a deferred image, the first caller runs make while other threads wait in call_once. If make
// throws, the flag stays unset and the next call tries again. The function must not ask this same
// texture for its image, as that would wait on itself.
const QImage& TGLTexture::Image() const {
    if (!FDeferred) return FImage;
    TDeferredImage& deferred = *FDeferred;
    std::call_once(deferred.made, [&deferred] {
        deferred.image = deferred.make().convertToFormat(QImage::Format_RGBA8888);
        // Frees whatever the function captured; after a successful run it is not called again.
        deferred.make = nullptr;
    });
    return deferred.image;
}

void TGLTexture::SetImageBytes(const QByteArray& bytes) {
    QImage image;
    // Raising before SetImage leaves the previous image in place.
    if (!image.loadFromData(bytes))
        throw Exception(QStringLiteral("The texture data is not a readable image"));
    SetImage(image);
}

void TGLTexture::SetImageResource(const QString& path) {
    QImage image(path);
    if (image.isNull()) throw Exception(QStringLiteral("The texture image \"%1\" cannot be read").arg(path));
    SetImage(image);
}

void TGLTexture::Assign(const TGLPersistent* Source) {
    auto* other = dynamic_cast<const TGLTexture*>(Source);
    if (!other) {
        TGLUpdateAbleObject::Assign(Source);
        return;
    }
    FEnabled = other->FEnabled;
    FImage = other->FImage; // implicitly shared
    FDeferred = other->FDeferred;
    // The GL handle is not copied, so this texture must upload the image under its own handle.
    FUploaded = false;
    NotifyChange(this);
}

bool TGLTexture::Apply(TRenderContextInfo&) {
    // FEnabled is tested first, because HasImage would make a deferred image even for a texture
    // that is switched off.
    if (!FEnabled || !HasImage()) return false;
    if (!FHandle) FHandle = std::make_unique<TGLTextureHandle>();
    // A handle not allocated for the current context is dropped, and the flag with it, since a new
    // texture name holds no pixels yet.
    if (!FHandle->IsAllocatedForContext()) {
        FHandle->DestroyHandle();
        FUploaded = false;
    }
    if (!FHandle->AllocateHandle()) return false;
    glBindTexture(GL_TEXTURE_2D, FHandle->Handle());
    if (!FUploaded) {
        // GL's rows run bottom-up.
        const QImage rows = Image().mirrored();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would treat
        // the texture as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rows.width(), rows.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rows.constBits());
        FUploaded = true;
    }
    // The texel multiplies the lit colour: 0.5 on 0.8 gives 0.4, so shading stays visible.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    return true;
}

void TGLTexture::UnApply(TRenderContextInfo&) {
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// ---- material

TGLMaterial::TGLMaterial(TGLPersistent* AOwner)
    : TGLUpdateAbleObject(AOwner), FFront(this), FBack(this), FTexture(this) {}

void TGLMaterial::SetBlendingMode(TBlendingMode mode) {
    SetAndNotify(FBlendingMode, mode);
}

void TGLMaterial::Assign(const TGLPersistent* Source) {
    auto* other = dynamic_cast<const TGLMaterial*>(Source);
    if (!other) {
        TGLUpdateAbleObject::Assign(Source);
        return;
    }
    BeginUpdate();
    FFront.Assign(&other->FFront);
    FBack.Assign(&other->FBack);
    // Written without its setter, within the same update bracket as the face and texture copies.
    FBlendingMode = other->FBlendingMode;
    FTexture.Assign(&other->FTexture);
    EndUpdate();
}

// When requests are ignored, the current blend state stays untouched. In the two blended modes the
// alpha test drops fragments of alpha 0, so fully transparent parts write no depth either.
void TGLMaterial::ApplyBlending(TRenderContextInfo& rci, TBlendingMode mode) {
    if (!rci.ignoreBlendingRequests) {
        switch (mode) {
        case bmOpaque:
            rci.GLStates.Disable(stBlend);
            rci.GLStates.Disable(stAlphaTest);
            break;
        case bmTransparency:
            rci.GLStates.Enable(stBlend);
            rci.GLStates.Enable(stAlphaTest);
            // Alpha 0.25 mixes a quarter of the new colour with three quarters of the old.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glAlphaFunc(GL_GREATER, 0);
            break;
        case bmAdditive:
            rci.GLStates.Enable(stBlend);
            rci.GLStates.Enable(stAlphaTest);
            // The old colour is kept whole: 0.4 at alpha 0.5 over 0.3 gives 0.5.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glAlphaFunc(GL_GREATER, 0);
            break;
        }
    }
}

void TGLMaterial::Apply(TRenderContextInfo& rci, const TAffineVector& textureScale) {
    FFront.Apply(rci, cmFront);
    FBack.Apply(rci, cmBack);
    ApplyBlending(rci, FBlendingMode);
    // Remembers whether a matrix was pushed, so that UnApply pops only then. A single flag cannot
    // count nested calls, so Apply and UnApply must alternate.
    FTextureApplied = FTexture.Apply(rci);
    if (FTextureApplied) {
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        // A scale of 2 turns coordinates 0..1 into 0..2, which GL_REPEAT shows as two tiles.
        glScalef(textureScale[0], textureScale[1], textureScale[2]);
        // Later matrix calls would otherwise change the texture matrix.
        glMatrixMode(GL_MODELVIEW);
    }
}

void TGLMaterial::UnApply(TRenderContextInfo& rci) {
    if (!FTextureApplied) return;
    FTextureApplied = false;
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    FTexture.UnApply(rci);
}

// ---- library material

TGLLibMaterial::TGLLibMaterial(TGLMaterialLibrary* library, QString name)
    : FLibrary(library), FName(std::move(name)), FMaterial(this) {}

TGLLibMaterial::~TGLLibMaterial() = default;

void TGLLibMaterial::Apply(TRenderContextInfo& rci) {
    FMaterial.Apply(rci, FTextureScale);
}

bool TGLLibMaterial::UnApply(TRenderContextInfo& rci) {
    FMaterial.UnApply(rci);
    return false;
}

// Makes a plain TGLLibMaterial, so a derived class must override this to keep its type. Assign
// leaves FLibrary alone, and the copy stays bound to the library given here.
std::unique_ptr<TGLLibMaterial> TGLLibMaterial::Clone(TGLMaterialLibrary* library) const {
    auto copy = std::make_unique<TGLLibMaterial>(library, FName);
    copy->Assign(this);
    return copy;
}

void TGLLibMaterial::Assign(const TGLPersistent* Source) {
    auto* other = dynamic_cast<const TGLLibMaterial*>(Source);
    if (!other) {
        TGLPersistent::Assign(Source);
        return;
    }
    FName = other->FName;
    FMaterial.Assign(&other->FMaterial);
    FTextureScale = other->FTextureScale;
}

// ---- library

TGLMaterialLibrary::TGLMaterialLibrary() = default;
TGLMaterialLibrary::~TGLMaterialLibrary() = default;

TGLLibMaterial* TGLMaterialLibrary::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListIndexOutOfRange(index);
    return FMaterials[size_t(index)].get();
}

TGLLibMaterial* TGLMaterialLibrary::Add(const QString& name) {
    return Add(std::make_unique<TGLLibMaterial>(this, name));
}

// Takes ownership and rebinds the material, which must not be null. The returned pointer survives
// later additions, as the vector moves only the owning pointers. Names are not checked for
// duplicates.
TGLLibMaterial* TGLMaterialLibrary::Add(std::unique_ptr<TGLLibMaterial> material) {
    material->FLibrary = this;
    FMaterials.push_back(std::move(material));
    return FMaterials.back().get();
}

namespace {

void applyFace(TGLFaceProperties& face, const TGLFaceDefinition& definition) {
    face.Ambient().Initialize(definition.ambient);
    face.Diffuse().Initialize(definition.diffuse);
    face.Emission().Initialize(definition.emission);
    face.Specular().Initialize(definition.specular);
    face.SetShininess(definition.shininess);
}

} // namespace

// The material joins the library only at the end, so a texture that raises leaves the library
// unchanged. Image bytes win when a resource path is given too.
TGLLibMaterial* TGLMaterialLibrary::AddFromDefinition(const TGLMaterialDefinition& definition) {
    auto material = std::make_unique<TGLLibMaterial>(this, definition.name);
    TGLMaterial& m = material->Material();
    applyFace(m.FrontProperties(), definition.front);
    applyFace(m.BackProperties(), definition.back);
    m.SetBlendingMode(definition.blending);
    material->SetTextureScale(definition.textureScale);
    if (!definition.textureBytes.isEmpty()) {
        m.Texture().SetImageBytes(definition.textureBytes);
        m.Texture().SetEnabled(true);
    } else if (!definition.textureResource.isEmpty()) {
        m.Texture().SetImageResource(definition.textureResource);
        m.Texture().SetEnabled(true);
    }
    return Add(std::move(material));
}

TGLLibMaterial* TGLMaterialLibrary::LibMaterialByName(const QString& name) const {
    for (const auto& material : FMaterials)
        if (material->Name() == name) return material.get();
    return nullptr;
}

void TGLMaterialLibrary::Delete(int index) {
    // Called only for its range check, which raises before erase could get a bad iterator.
    Items(index);
    FMaterials.erase(FMaterials.begin() + index);
}

void TGLMaterialLibrary::Clear() {
    FMaterials.clear();
}

void TGLMaterialLibrary::Assign(const TGLPersistent* Source) {
    auto* other = dynamic_cast<const TGLMaterialLibrary*>(Source);
    if (!other) {
        TGLPersistent::Assign(Source);
        return;
    }
    if (other == this) return;
    // All copies are made before the swap, so a failing Clone keeps the old materials. After it,
    // pointers to those are no longer valid.
    std::vector<std::unique_ptr<TGLLibMaterial>> copies;
    for (const auto& material : other->FMaterials)
        copies.push_back(material->Clone(this));
    FMaterials = std::move(copies);
}
